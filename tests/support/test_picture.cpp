/*
 * Finds the smallest rectangle around the pixels that differ from a background, and prints
 * rectangles so that failed comparisons can be read.
 */
#include "tests/support/test_picture.h"

#include <algorithm>

namespace testing_support {

std::ostream& operator<<(std::ostream& out, const PixelRect& rect) {
    return out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height
               << ")";
}

PixelRect ChangedArea(const TestPicture& picture, std::uint32_t background) {
    const std::vector<std::uint32_t> pixels = picture.Pixels();
    // The edges start inverted, so the first differing pixel sets all four: a single one at (3, 2)
    // gives {3, 2, 1, 1}. With none, right stays -1.
    int left = picture.Width();
    int top = picture.Height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (pixels[static_cast<std::size_t>(y * picture.Width() + x)] != background) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace testing_support
