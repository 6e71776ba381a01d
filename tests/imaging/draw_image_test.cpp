// Drawing an image object onto a picture, on each platform's own drawing: centring, rounding,
// the opacity factor, the turn, textures, and what draws nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/mod_image.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_image.h"
#include "tests/support/test_picture.h"
#include "text/path_text.h"

namespace {

using imaging::Bitmap;
using imaging::ModImage::DrawImage;
using imaging::ModImage::FillTexture;
using imaging::ModImage::kWrapClamp;
using imaging::ModImage::kWrapTile;
using imaging::ModImage::kWrapTileFlipX;
using imaging::ModImage::kWrapTileFlipXY;
using imaging::ModImage::kWrapTileFlipY;
using testing_support::ChangedArea;
using testing_support::Filled;
using testing_support::PixelRect;
using testing_support::TestImage;
using testing_support::TestPicture;

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kGrey = 0xFF808080u;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr float kNoTurn = 0.0f;

class DrawTest : public ::testing::Test {
protected:
    // Loads the image through a PNG file, as the image object loads any image.
    void Load(Bitmap& bitmap, const TestImage& image) {
        const auto file = dir_.Path() / ("image" + std::to_string(++files_) + ".png");
        bitmap.FromFile(text::PathText(testing_support::SavePng(image, file)));
        ASSERT_NE(bitmap.Handle(), nullptr);
    }

    testing_support::TempDir dir_;
    int files_ = 0;
};

// Source-over of one straight pixel at opacity alpha onto an opaque one.
std::uint32_t Over(std::uint32_t source, int alpha, std::uint32_t destination) {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int s = static_cast<int>((source >> shift) & 0xFFu);
        const int d = static_cast<int>((destination >> shift) & 0xFFu);
        out |= static_cast<std::uint32_t>((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift <= 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFFu) -
                     static_cast<int>((b >> shift) & 0xFFu)) > 1) {
            return false;
        }
    }
    return true;
}

struct AlphaCase {
    const char* label;
    float alpha;
};

class AlphaTest : public DrawTest, public ::testing::WithParamInterface<AlphaCase> {};

// Coloured, grey and transparent pixels, with full and half opacity: only the coloured ones
// take the factor, greys keep their own opacity.
TEST_P(AlphaTest, FactorScalesOnlyNonGreyPixels) {
    const TestImage image{6, 1, {kRed, kGrey, 0x00000000u, 0x800000FFu, 0x80C8C8C8u, 0x00FF00FFu}};
    Bitmap bitmap;
    Load(bitmap, image);
    constexpr std::uint32_t background = 0xFF204060u;
    TestPicture canvas(20, 10, background);
    DrawImage(bitmap, &canvas.hDC(), 10, 5, std::nullopt, std::nullopt, GetParam().alpha, kNoTurn);
    // 10 - 6 / 2 = 7 and 5 - 1 / 2 = 4.5, which rounds to 4.
    for (int i = 0; i < image.width; ++i) {
        const std::uint32_t pixel = image.Pixel(i, 0);
        const int alpha = static_cast<int>(pixel >> 24);
        const bool grey =
            ((pixel >> 16) & 0xFF) == (pixel & 0xFF) && ((pixel >> 8) & 0xFF) == (pixel & 0xFF);
        const int drawn = grey ? alpha : static_cast<int>(std::nearbyint(alpha * GetParam().alpha));
        const std::uint32_t expected = Over(pixel, drawn, background);
        EXPECT_PRED2(Near, canvas.Pixel(7 + i, 4), expected)
            << "pixel " << i << ": " << std::hex << canvas.Pixel(7 + i, 4) << " expected "
            << expected;
    }
    // Nothing beside the image is touched.
    const PixelRect changed = ChangedArea(canvas, background);
    EXPECT_TRUE(changed.x >= 7 && changed.y == 4 && changed.height == 1 &&
                changed.x + changed.width <= 13)
        << changed;
}

INSTANTIATE_TEST_SUITE_P(Factors, AlphaTest,
                         ::testing::Values(AlphaCase{"hidden", 0.0f}, AlphaCase{"half", 0.5f},
                                           AlphaCase{"own_opacity", 1.0f}),
                         [](const auto& p) { return std::string(p.param.label); });

struct PlaceCase {
    const char* label;
    int width, height, posX, posY;
    PixelRect expected;
};

class PlaceTest : public DrawTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceTest, CentresWithHalvesRoundedToEven) {
    const PlaceCase& c = GetParam();
    Bitmap bitmap;
    Load(bitmap, Filled(c.width, c.height, kGrey));
    TestPicture canvas(320, 97);
    DrawImage(bitmap, &canvas.hDC(), c.posX, c.posY, std::nullopt, std::nullopt, 0.3f, kNoTurn);
    EXPECT_EQ(ChangedArea(canvas, kBlack), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, PlaceTest,
    ::testing::Values(PlaceCase{"logo_at_160_48", 227, 62, 160, 48, {46, 17, 227, 62}},
                      PlaceCase{"logo_at_161_48", 227, 62, 161, 48, {48, 17, 227, 62}},
                      PlaceCase{"odd_half_down", 3, 3, 10, 10, {8, 8, 3, 3}},
                      PlaceCase{"odd_half_up", 3, 3, 11, 11, {10, 10, 3, 3}},
                      PlaceCase{"even_size", 4, 6, 10, 10, {8, 7, 4, 6}},
                      PlaceCase{"cut_at_the_edge", 20, 10, 2, 2, {0, 0, 12, 7}}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(DrawTest, GivenSizeDrawsTheTopLeftPartUnscaled) {
    // Every pixel says where it comes from.
    TestImage image = Filled(227, 62, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.SetPixel(x, y, 0xFF000040u | static_cast<std::uint32_t>(x << 16 | y << 8));
        }
    }
    Bitmap bitmap;
    Load(bitmap, image);
    TestPicture canvas(320, 97);
    DrawImage(bitmap, &canvas.hDC(), 160, 48, 100.0, 20.0, 1.0f, kNoTurn);
    ASSERT_EQ(ChangedArea(canvas, kBlack), (PixelRect{110, 38, 100, 20}));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(canvas.Pixel(110 + x, 38 + y), image.Pixel(x, y)) << x << "," << y;
        }
    }
}

struct NoTurnCase {
    const char* label;
    float angle;
};

class NoTurnTest : public DrawTest, public ::testing::WithParamInterface<NoTurnCase> {};

TEST_P(NoTurnTest, ZeroNegativeZeroAndNanDoNotTurn) {
    Bitmap bitmap;
    Load(bitmap, Filled(40, 10, kGrey));
    TestPicture canvas(200, 100);
    DrawImage(bitmap, &canvas.hDC(), 100, 50, std::nullopt, std::nullopt, 1.0f, GetParam().angle);
    EXPECT_EQ(ChangedArea(canvas, kBlack), (PixelRect{80, 45, 40, 10}));
}

INSTANTIATE_TEST_SUITE_P(
    Angles, NoTurnTest,
    ::testing::Values(NoTurnCase{"zero", 0.0f}, NoTurnCase{"negative_zero", -0.0f},
                      NoTurnCase{"nan", std::numeric_limits<float>::quiet_NaN()}),
    [](const auto& p) { return std::string(p.param.label); });

// Where the pixels of a turned image stand: the box of those at least half as bright as the
// image's own, and the mean place of its red ones.
struct Landing {
    PixelRect box;
    double redX = 0;
    double redY = 0;
};

Landing LandingOf(const TestPicture& canvas) {
    Landing landing;
    int left = canvas.Width(), top = canvas.Height(), right = -1, bottom = -1, reds = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const std::uint32_t pixel = canvas.Pixel(x, y);
            const std::uint32_t red = (pixel >> 16) & 0xFFu;
            const std::uint32_t green = (pixel >> 8) & 0xFFu;
            if (red >= 0x40u || green >= 0x40u) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
            if (red >= 0xC0u && green < 0x40u) {
                landing.redX += x;
                landing.redY += y;
                ++reds;
            }
        }
    }
    landing.box = {left, top, right - left + 1, bottom - top + 1};
    if (reds > 0) {
        landing.redX /= reds;
        landing.redY /= reds;
    }
    return landing;
}

struct TurnCase {
    const char* label;
    float angle;
    int width, height;  // of the turned image on the picture
    bool cornerRight, cornerBottom;
};

class TurnTest : public DrawTest, public ::testing::WithParamInterface<TurnCase> {};

// A 40 x 10 image whose top-left corner is marked red, turned about its centre on (100, 50):
// it stays centred there, lies turned, and its corner goes clockwise for a positive angle. Each
// platform's painter may shade the turned edges its own way (GDI+ under Wine and the Linux
// painter do), so the box and the corner are taken from the pixels clearly drawn.
TEST_P(TurnTest, StaysCentredAndTurnsByItsSign) {
    TestImage image = Filled(40, 10, kGrey);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            image.SetPixel(x, y, kRed);
        }
    }
    Bitmap bitmap;
    Load(bitmap, image);
    const TurnCase& c = GetParam();
    TestPicture canvas(200, 100);
    DrawImage(bitmap, &canvas.hDC(), 100, 50, std::nullopt, std::nullopt, 1.0f, c.angle);
    const Landing landing = LandingOf(canvas);
    EXPECT_NEAR(landing.box.x + landing.box.width / 2.0, 100, 1) << landing.box;
    EXPECT_NEAR(landing.box.y + landing.box.height / 2.0, 50, 1) << landing.box;
    EXPECT_NEAR(landing.box.width, c.width, 1) << landing.box;
    EXPECT_NEAR(landing.box.height, c.height, 1) << landing.box;
    EXPECT_EQ(landing.redX > 100, c.cornerRight) << landing.redX;
    EXPECT_EQ(landing.redY > 50, c.cornerBottom) << landing.redY;
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnTest,
                         ::testing::Values(TurnCase{"clockwise", 90.0f, 10, 40, true, false},
                                           TurnCase{"anticlockwise", -90.0f, 10, 40, false, true},
                                           TurnCase{"half_turn", 180.0f, 40, 10, true, true}),
                         [](const auto& p) { return std::string(p.param.label); });

// No image, or a picture on which no graphics can be made (none at all), draws nothing and
// raises nothing.
TEST_F(DrawTest, NothingToDrawOnOrWithDrawsNothing) {
    Bitmap loaded;
    Load(loaded, Filled(4, 4, kGrey));
    const Bitmap empty;
    // A load that failed after one that did not keeps the size but draws nothing.
    Bitmap failed;
    Load(failed, Filled(4, 4, kGrey));
    failed.FromFile(text::PathText(dir_.Path() / "none.png"));
    ASSERT_EQ(failed.Width(), 4.0f);
    TestPicture canvas(10, 10);
    DrawImage(empty, &canvas.hDC(), 5, 5, std::nullopt, std::nullopt, 1.0f, kNoTurn);
    DrawImage(failed, &canvas.hDC(), 5, 5, std::nullopt, std::nullopt, 1.0f, kNoTurn);
    DrawImage(loaded, nullptr, 5, 5, std::nullopt, std::nullopt, 1.0f, kNoTurn);
    FillTexture(empty, &canvas.hDC(), 0, 0, 10, 10, kWrapTile);
    FillTexture(failed, &canvas.hDC(), 0, 0, 10, 10, kWrapTile);
    FillTexture(loaded, nullptr, 0, 0, 10, 10, kWrapTile);
    EXPECT_TRUE(ChangedArea(canvas, kBlack).Empty());
}

struct WrapCase {
    const char* label;
    std::int32_t mode;
    bool flipX, flipY, clamp;
};

class TextureTest : public DrawTest, public ::testing::WithParamInterface<WrapCase> {};

// A 2 x 2 texture filling (1, 1, 5, 4): the pattern starts at the device origin.
TEST_P(TextureTest, FillsWithTheWrapModesPattern) {
    const WrapCase& c = GetParam();
    const TestImage texels{2, 2, {kRed, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u}};
    Bitmap bitmap;
    Load(bitmap, texels);
    TestPicture canvas(8, 7);
    FillTexture(bitmap, &canvas.hDC(), 1, 1, 5, 4, c.mode);
    const PixelRect rect{1, 1, 5, 4};
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            int u = x % 2;
            int v = y % 2;
            u = (c.flipX && (x / 2) % 2 == 1) ? 1 - u : u;
            v = (c.flipY && (y / 2) % 2 == 1) ? 1 - v : v;
            const bool painted = rect.Contains(x, y) && (!c.clamp || (x < 2 && y < 2));
            const std::uint32_t expected = painted ? texels.Pixel(u, v) : kBlack;
            EXPECT_EQ(canvas.Pixel(x, y), expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WrapModes, TextureTest,
                         ::testing::Values(WrapCase{"tile", kWrapTile, false, false, false},
                                           WrapCase{"flip_x", kWrapTileFlipX, true, false, false},
                                           WrapCase{"flip_y", kWrapTileFlipY, false, true, false},
                                           WrapCase{"flip_xy", kWrapTileFlipXY, true, true, false},
                                           WrapCase{"clamp", kWrapClamp, false, false, true}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(DrawTest, UnknownWrapModeFillsNothing) {
    Bitmap bitmap;
    Load(bitmap, Filled(2, 2, kGrey));
    TestPicture canvas(4, 4);
    FillTexture(bitmap, &canvas.hDC(), 0, 0, 4, 4, kWrapTile - 1);
    FillTexture(bitmap, &canvas.hDC(), 0, 0, 4, 4, kWrapClamp + 1);
    EXPECT_TRUE(ChangedArea(canvas, kBlack).Empty());
}

}  // namespace
