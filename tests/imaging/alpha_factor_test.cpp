// The opacity factor on one pixel: greys keep their alpha, every other pixel's alpha is scaled,
// rounded halves to even, and held in [0, 255]; red, green and blue never change.
#include <gtest/gtest.h>

#include <string>

#include "imaging/alpha_factor_linux.h"

namespace {

// The label becomes part of the test's name through the lambda below, so it must be unique here
// and hold only letters, digits and underscores.
struct PixelCase {
    const char* label;
    std::uint32_t in;
    float factor;
    std::uint32_t out;
};

class ScaleAlphaTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(ScaleAlphaTest, ScalesTheAlphaOfColoursOnly) {
    EXPECT_EQ(imaging::ScaleAlpha(GetParam().in, GetParam().factor), GetParam().out);
}

// At factor 0.5, alpha 254 gives 127 (0x7F), 255 gives 127.5 and goes up to 128 (0x80), and 253
// gives 126.5 and goes down to 126 (0x7E); the last two together tell halves-to-even from rounding
// halves one way. At factor 2, 0xC0 gives 384 and stops at 255. Blue off by one makes 0xFF808081 a
// colour.
INSTANTIATE_TEST_SUITE_P(
    Pixels, ScaleAlphaTest,
    ::testing::Values(PixelCase{"colour_halved", 0xFE102030u, 0.5f, 0x7F102030u},
                      PixelCase{"half_up_to_even", 0xFF102030u, 0.5f, 0x80102030u},
                      PixelCase{"half_down_to_even", 0xFD102030u, 0.5f, 0x7E102030u},
                      PixelCase{"colour_hidden", 0xFFFF0000u, 0.0f, 0x00FF0000u},
                      PixelCase{"colour_at_own_opacity", 0x800000FFu, 1.0f, 0x800000FFu},
                      PixelCase{"above_one_held_at_255", 0xC0102030u, 2.0f, 0xFF102030u},
                      PixelCase{"below_zero_held_at_0", 0xFF102030u, -1.0f, 0x00102030u},
                      PixelCase{"one_channel_off_grey", 0xFF808081u, 0.5f, 0x80808081u},
                      PixelCase{"grey_kept", 0xFF808080u, 0.5f, 0xFF808080u},
                      PixelCase{"half_grey_kept", 0x80C8C8C8u, 0.0f, 0x80C8C8C8u},
                      PixelCase{"white_kept", 0xFFFFFFFFu, 0.25f, 0xFFFFFFFFu},
                      PixelCase{"transparent_kept", 0x00000000u, 0.5f, 0x00000000u}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
