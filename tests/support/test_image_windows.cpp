// Test images through GDI+: written with its PNG encoder, read back as 32-bit straight pixels.
// GDI+'s header needs the Windows and COM types declared before it.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <shlwapi.h>
#include <gdiplus.h>
// clang-format on

#include "tests/support/test_image.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace testing_support {
namespace {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// Lets a unique_ptr dispose of an image made through GDI+'s flat functions. A GpBitmap is a
// GpImage, so bitmaps are held by it too.
struct DisposeImage {
    void operator()(GpImage* image) const { GdipDisposeImage(image); }
};
struct ReleaseStream {
    void operator()(IStream* stream) const { stream->Release(); }
};

// Saving takes an encoder's CLSID and not a format name, so the PNG one is looked up by MIME type.
// Gives nothing when the encoders can't be listed or none of them is PNG.
std::optional<CLSID> PngEncoder() {
    UINT count = 0;
    UINT size = 0;
    if (GdipGetImageEncodersSize(&count, &size) != Ok || size == 0) {
        return std::nullopt;
    }
    // The size is in bytes and covers more than count entries: the strings they point to lie in
    // the same buffer, which must outlive the reads of MimeType.
    std::vector<std::uint8_t> buffer(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    if (GdipGetImageEncoders(count, size, codecs) != Ok) {
        return std::nullopt;
    }
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring_view(codecs[i].MimeType) == L"image/png") {
            return codecs[i].Clsid;
        }
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path SavePng(const TestImage& image, const std::filesystem::path& path) {
    // 32-bit ARGB in memory is 0xAARRGGBB read as a little-endian word, the test image's own.
    std::vector<std::uint32_t> pixels = image.pixels;
    GpBitmap* bitmap = nullptr;
    // GDI+ does not copy these pixels, so the vector must outlive the bitmap. It does, being
    // declared before held and so destroyed after it.
    GdipCreateBitmapFromScan0(image.width, image.height, image.width * 4, PixelFormat32bppARGB,
                              reinterpret_cast<BYTE*>(pixels.data()), &bitmap);
    const std::unique_ptr<GpImage, DisposeImage> held(bitmap);
    const std::optional<CLSID> png = PngEncoder();
    if (bitmap != nullptr && png) {
        GdipSaveImageToFile(bitmap, path.c_str(), &*png, nullptr);
    }
    return path;
}

std::optional<TestImage> ReadPng(std::span<const std::uint8_t> bytes) {
    // Declared before the bitmap's holder, so that it is released after the bitmap, which may
    // still read from it.
    const std::unique_ptr<IStream, ReleaseStream> stream(
        ::SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
    GpBitmap* bitmap = nullptr;
    if (stream == nullptr || GdipCreateBitmapFromStream(stream.get(), &bitmap) != Ok) {
        return std::nullopt;
    }
    const std::unique_ptr<GpImage, DisposeImage> held(bitmap);
    UINT width = 0;
    UINT height = 0;
    GdipGetImageWidth(bitmap, &width);
    GdipGetImageHeight(bitmap, &height);
    TestImage image = Filled(static_cast<int>(width), static_cast<int>(height), 0);
    const GpRect all(0, 0, image.width, image.height);
    BitmapData data{};
    if (GdipBitmapLockBits(bitmap, &all, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok) {
        return std::nullopt;
    }
    for (int y = 0; y < image.height; ++y) {
        // Copied row by row, because Stride is the locked data's own distance between rows, while
        // the test image's rows are packed: at width 3, row 2 starts at pixel 6.
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * width],
                    static_cast<const std::uint8_t*>(data.Scan0) + y * data.Stride, width * 4);
    }
    GdipBitmapUnlockBits(bitmap, &data);
    return image;
}

}  // namespace testing_support
