/*
 * Makes an image with every pixel set to argb; the sides are widened before multiplying, so the
 * count is not limited to int.
 */
#include "tests/support/test_image.h"

namespace testing_support {

TestImage Filled(int width, int height, std::uint32_t argb) {
    return {width, height,
            std::vector<std::uint32_t>(
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height), argb)};
}

}  // namespace testing_support
