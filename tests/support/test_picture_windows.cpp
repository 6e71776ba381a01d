/*
 * Keeps the test picture in a DIB section, drawn on through its device context and read back pixel
 * by pixel as opaque colours.
 */
#include "tests/support/test_picture.h"

#include "win32/device_context_windows.h"

namespace testing_support {
namespace {

// COLORREF has red in its lowest byte, so red and blue change places and the opacity is dropped:
// 0xFF112233 becomes 0x00332211.
COLORREF ColorRefOf(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFFu, (rgb >> 8) & 0xFFu, rgb & 0xFFu);
}

}  // namespace

// On Windows a DIB section in a memory device context, as Picture1's persistent image; its
// pixels carry no opacity of their own.
struct TestPicture::Image {
    Image(int width, int height, std::uint32_t fill) : dib(width, height, ColorRefOf(fill)) {}

    win32::DibImage dib;
};

TestPicture::TestPicture(int width, int height, std::uint32_t fill)
    : image_(std::make_unique<Image>(width, height, fill)) {}
// Image is complete from here on, as deleting it through unique_ptr needs.
TestPicture::TestPicture(TestPicture&&) noexcept = default;
TestPicture& TestPicture::operator=(TestPicture&&) noexcept = default;
TestPicture::~TestPicture() = default;

int TestPicture::Width() const {
    return image_->dib.Width();
}
int TestPicture::Height() const {
    return image_->dib.Height();
}
win32::DeviceContext& TestPicture::hDC() {
    return image_->dib.hDC();
}
std::uint32_t TestPicture::Pixel(int x, int y) const {
    // The top byte is set so that colours compare equal to the opaque ones tests write: 0x00112233
    // reads as 0xFF112233.
    return 0xFF000000u | image_->dib.Pixel(x, y);
}

std::vector<std::uint32_t> TestPicture::Pixels() const {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()));
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            pixels.push_back(Pixel(x, y));
        }
    }
    return pixels;
}

}  // namespace testing_support
