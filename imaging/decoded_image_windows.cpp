#include "imaging/decoded_image_windows.h"

#include <cstring>
#include <string>

#include "text/utf16_text.h"

namespace imaging {

using Gdiplus::GpImage;
using namespace Gdiplus::DllExports;

ImageSize SizeOf(const DecodedImage& image) {
    ImageSize size;
    GdipGetImageDimension(image.image.get(), &size.width, &size.height);
    return size;
}

std::shared_ptr<const DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    auto decoded = std::make_shared<DecodedImage>();
    // The image's own copy of the bytes, in a fixed block: its address is the handle that
    // CreateStreamOnHGlobal takes, and the stream's size is the block's, the bytes' own.
    decoded->bytes.reset(::GlobalAlloc(GMEM_FIXED, bytes.size()));
    if (decoded->bytes == nullptr) {
        return nullptr;
    }
    std::memcpy(decoded->bytes.get(), bytes.data(), bytes.size());
    // The stream reads the block in place and leaves it to the image to free.
    IStream* stream = nullptr;
    ::CreateStreamOnHGlobal(decoded->bytes.get(), FALSE, &stream);
    decoded->stream.reset(stream);
    if (stream == nullptr) {
        return nullptr;
    }
    GpImage* image = nullptr;
    GdipLoadImageFromStream(stream, &image);
    decoded->image.reset(image);
    if (image == nullptr) {
        return nullptr;
    }
    return decoded;
}

std::shared_ptr<const DecodedImage> DecodeImageFile(std::string_view utf8Path) {
    const std::u16string utf16 = text::Utf8ToUtf16(utf8Path);
    const std::wstring path(utf16.begin(), utf16.end());
    GpImage* image = nullptr;
    GdipLoadImageFromFile(path.c_str(), &image);
    if (image == nullptr) {
        return nullptr;
    }
    auto decoded = std::make_shared<DecodedImage>();
    decoded->image.reset(image);
    return decoded;
}

}  // namespace imaging
