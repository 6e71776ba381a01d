// The per-pixel colour matrix under the three grey flags.
#include "gdiplus/color_matrix.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::ColorAdjustment;
using platform::ColorMatrix;
using platform::ColorMatrixFlags;

// Builds a diagonal matrix, so each channel is only multiplied by its own factor. Entries off the
// diagonal keep what a default ColorMatrix holds, and the expected pixels need those to be zero.
ColorMatrix Scale(float r, float g, float b, float a) {
    ColorMatrix matrix;
    matrix.m[0][0] = r;
    matrix.m[1][1] = g;
    matrix.m[2][2] = b;
    matrix.m[3][3] = a;
    matrix.m[4][4] = 1.0f;
    return matrix;
}

struct PixelCase {
    const char* label;
    ColorMatrixFlags flags;
    std::uint32_t in;
    std::uint32_t out;
};

class AdjustPixelTest : public ::testing::TestWithParam<PixelCase> {};

// Colour matrix: halves alpha. Grey matrix: zeroes red.
TEST_P(AdjustPixelTest, GreysFollowTheFlag) {
    // The first matrix is for colours, the second for greys, and in these cases AltGray alone
    // brings in the second. Halving alpha 0xFF gives 127.5, expected as 0x80, while 0xFE gives
    // exactly 0x7F.
    const ColorAdjustment adjustment{Scale(1, 1, 1, 0.5f), Scale(0, 1, 1, 1), GetParam().flags};
    EXPECT_EQ(platform::AdjustPixel(GetParam().in, adjustment), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, AdjustPixelTest,
    ::testing::Values(
        PixelCase{"default_colour", ColorMatrixFlags::Default, 0xFF102030u, 0x80102030u},
        PixelCase{"default_grey", ColorMatrixFlags::Default, 0xFF808080u, 0x80808080u},
        PixelCase{"skip_colour", ColorMatrixFlags::SkipGrays, 0xFE102030u, 0x7F102030u},
        PixelCase{"skip_grey", ColorMatrixFlags::SkipGrays, 0xFF808080u, 0xFF808080u},
        PixelCase{"skip_transparent", ColorMatrixFlags::SkipGrays, 0u, 0u},
        PixelCase{"alt_colour", ColorMatrixFlags::AltGray, 0xFF102030u, 0x80102030u},
        PixelCase{"alt_grey", ColorMatrixFlags::AltGray, 0xFF808080u, 0xFF008080u}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(ApplyColorMatrix, MixesAddsAndClamps) {
    ColorMatrix matrix = Scale(0, 1, 1, 1);
    matrix.m[0][1] = 1.0f;   // green gains red
    matrix.m[4][0] = 0.5f;   // red becomes half the scale
    matrix.m[4][2] = -1.0f;  // blue goes below zero
    // Rows are inputs and columns outputs, with row 4 added as a constant. Red is 0.5 * 255 =
    // 127.5, giving 0x80; green is 160 + 192 = 352, held at 255; blue is 16 - 255 = -239, held at
    // 0.
    EXPECT_EQ(platform::ApplyColorMatrix(0xFFC0A010u, matrix), 0xFF80FF00u);
}

}  // namespace
