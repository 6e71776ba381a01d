#pragma once

// GDI+'s header needs the Windows and COM types declared before it.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <memory>

#include "imaging/decoded_image.h"

namespace imaging {

// What frees each part of a decoded image.
struct GlobalFreeBlock {
    void operator()(void* block) const { ::GlobalFree(block); }
};
struct ReleaseStream {
    void operator()(IStream* stream) const { stream->Release(); }
};
struct DisposeImage {
    void operator()(Gdiplus::GpImage* image) const { Gdiplus::DllExports::GdipDisposeImage(image); }
};

// An image decoded by GDI+, and what it needs for as long as it lives. An image decoded from
// bytes holds its own copy of them, in a fixed block of global memory, and the COM stream that
// reads that block in place without freeing it: GDI+ may read the stream again at any time until
// the image is disposed. An image loaded from a file holds neither.
struct DecodedImage {
    DecodedImage() = default;
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;
    // The image goes first, then the stream it may read, then the bytes the stream reads.
    ~DecodedImage() {
        image.reset();
        stream.reset();
        bytes.reset();
    }

    std::unique_ptr<void, GlobalFreeBlock> bytes;
    std::unique_ptr<IStream, ReleaseStream> stream;
    std::unique_ptr<Gdiplus::GpImage, DisposeImage> image;
};

}  // namespace imaging
