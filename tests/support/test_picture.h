#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "win32/device_context.h"

namespace testing_support {

// A picture's persistent image as each platform keeps one, with its device context: on Linux the
// image itself, on Windows a DIB section selected into a memory device context. Pixels are given
// and read back as opaque 0xFFRRGGBB.
class TestPicture {
public:
    TestPicture(int width, int height, std::uint32_t fill = 0xFF000000u);
    TestPicture(TestPicture&&) noexcept;
    TestPicture& operator=(TestPicture&&) noexcept;
    ~TestPicture();

    int Width() const;
    int Height() const;
    win32::DeviceContext& hDC();
    std::uint32_t Pixel(int x, int y) const;
    // Every pixel, row by row.
    std::vector<std::uint32_t> Pixels() const;

private:
    struct Image;
    std::unique_ptr<Image> image_;
};

// A rectangle of pixels: left, top, width and height; empty when it holds no pixel.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(int pointX, int pointY) const {
        return pointX >= x && pointY >= y && pointX < x + width && pointY < y + height;
    }
    bool operator==(const PixelRect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PixelRect& rect);

// The smallest rectangle holding every pixel of the picture that differs from background;
// {0, 0, 0, 0} when none does.
PixelRect ChangedArea(const TestPicture& picture, std::uint32_t background);

}  // namespace testing_support
