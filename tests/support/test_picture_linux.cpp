/*
 * Keeps the test picture in one win32::DeviceContext that is both drawn on and read from, so what
 * is drawn through hDC() shows in Pixel() and Pixels() with no step between.
 */
#include "tests/support/test_picture.h"

#include <utility>

#include "win32/device_context_linux.h"

namespace testing_support {

// On Linux the device context is the persistent image, already in 0xAARRGGBB.
struct TestPicture::Image {
    win32::DeviceContext image;
};

TestPicture::TestPicture(int width, int height, std::uint32_t fill)
    : image_(std::make_unique<Image>(Image{win32::DeviceContext(width, height, fill)})) {}
// Defaulted here, where Image is complete, since unique_ptr needs the whole type to delete it. A
// moved-from picture holds no image, so its accessors must not be called.
TestPicture::TestPicture(TestPicture&&) noexcept = default;
TestPicture& TestPicture::operator=(TestPicture&&) noexcept = default;
TestPicture::~TestPicture() = default;

int TestPicture::Width() const {
    return image_->image.Width();
}
int TestPicture::Height() const {
    return image_->image.Height();
}
win32::DeviceContext& TestPicture::hDC() {
    return image_->image;
}
std::uint32_t TestPicture::Pixel(int x, int y) const {
    return image_->image.Pixel(x, y);
}

std::vector<std::uint32_t> TestPicture::Pixels() const {
    const win32::DeviceContext& image = image_->image;
    return {image.Bits(), image.Bits() + static_cast<std::size_t>(image.Width()) *
                                             static_cast<std::size_t>(image.Height())};
}

}  // namespace testing_support
