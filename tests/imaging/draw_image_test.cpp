// Drawing an image object: centring, rounding, the opacity factor, the turn, and textures.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/mod_image.h"
#include "tests/imaging/test_images.h"
#include "tests/support/temp_dir.h"
#include "win32/persistent_image.h"

namespace {

using imaging::Bitmap;
using imaging::ModImage::DrawImage;
using imaging::ModImage::FillTexture;
using imaging::ModImage::kWrapClamp;
using imaging::ModImage::kWrapTile;
using imaging::ModImage::kWrapTileFlipX;
using imaging::ModImage::kWrapTileFlipXY;
using imaging::ModImage::kWrapTileFlipY;
using imaging_testing::ChangedArea;
using imaging_testing::ImageOf;
using win32::PersistentImage;

// Canvases made without a background are compared with this colour, so the tests rely on opaque
// black as the default fill.
constexpr std::uint32_t kBlack = 0xFF000000u;
// Its channels are equal, so the opacity factor leaves it alone, and it differs from the black
// canvas wherever it is drawn.
constexpr std::uint32_t kGrey = 0xFF808080u;
constexpr float kNoTurn = 0.0f;

// Suites with parameters derive from this and from WithParamInterface; TestWithParam would bring
// in a second ::testing::Test base.
class DrawTest : public ::testing::Test {
protected:
    // Loads the image through a PNG file, as the image object loads any image.
    void Load(Bitmap& bitmap, const QImage& image) {
        bitmap.FromFile(imaging_testing::SavePng(
                            image, dir_.Path() / ("image" + std::to_string(++files_) + ".png"))
                            .string());
        // ASSERT macros return without a value from the function they stand in, so Load has to be
        // void and fill the caller's Bitmap.
        ASSERT_NE(bitmap.Handle(), nullptr);
    }

    testing_support::TempDir dir_;
    // Raised before each use, giving image1.png, image2.png and so on, so a test that loads
    // several images never writes over an earlier file.
    int files_ = 0;
};

// Source-over of one straight pixel at opacity alpha onto an opaque one.
std::uint32_t Over(std::uint32_t source, int alpha, std::uint32_t destination) {
    // The result is opaque because the destination is; the loop fills in blue, green and red only.
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int s = static_cast<int>((source >> shift) & 0xFFu);
        const int d = static_cast<int>((destination >> shift) & 0xFFu);
        // Adding 127 before dividing by 255 rounds to the nearest value. Red 255 at alpha 128 over
        // 32 gives (32640 + 4064 + 127) / 255 = 144.
        out |= static_cast<std::uint32_t>((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// Accepts a difference of one step in each channel, alpha included, since a blend may round at
// other points than Over does.
bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift <= 24; shift += 8) {
        // Both sides become int before the subtraction; as unsigned values a negative difference
        // would wrap round to a huge one.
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
    // The last pixel has a colour but alpha 0: it is not grey, so it takes the factor, yet it must
    // stay invisible at every factor.
    const std::vector<std::uint32_t> pixels{0xFFFF0000u, kGrey,       0x00000000u,
                                            0x800000FFu, 0x80C8C8C8u, 0x00FF00FFu};
    Bitmap bitmap;
    Load(bitmap, ImageOf(6, 1, pixels));
    constexpr std::uint32_t background = 0xFF204060u;
    PersistentImage canvas(20, 10, background);
    DrawImage(bitmap, &canvas, 10, 5, std::nullopt, std::nullopt, GetParam().alpha, kNoTurn);
    // 10 - 6 / 2 = 7 and 5 - 1 / 2 = 4.5, which rounds to 4.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t pixel = pixels[i];
        const int alpha = static_cast<int>(pixel >> 24);
        const bool grey =
            ((pixel >> 16) & 0xFF) == (pixel & 0xFF) && ((pixel >> 8) & 0xFF) == (pixel & 0xFF);
        // nearbyint rounds halves to even in the default rounding mode, so alpha 255 at factor 0.5
        // becomes 128. Alpha 128 becomes exactly 64.
        const int drawn = grey ? alpha : static_cast<int>(std::nearbyint(alpha * GetParam().alpha));
        const std::uint32_t expected = Over(pixel, drawn, background);
        EXPECT_PRED2(Near, canvas.Pixel(7 + static_cast<int>(i), 4), expected)
            << "pixel " << i << ": " << std::hex << canvas.Pixel(7 + static_cast<int>(i), 4)
            << " expected " << expected;
    }
    // The area may be smaller than the image, since pixels that end up transparent change nothing.
    // At factor 0 only the two visible greys remain, at x = 8 and x = 11, and the area is 4 wide.
    // Hence contains and not equality.
    EXPECT_TRUE(QRect(7, 4, 6, 1).contains(ChangedArea(canvas, background)));
}

INSTANTIATE_TEST_SUITE_P(Factors, AlphaTest,
                         ::testing::Values(AlphaCase{"hidden", 0.0f}, AlphaCase{"half", 0.5f},
                                           AlphaCase{"own_opacity", 1.0f}),
                         [](const auto& p) { return std::string(p.param.label); });

// Which pixels of every colour the image holds: every opacity, or only opaque and blank
// (transparent black) ones, as the logo's are, which premultiplying leaves as they are.
enum class Pixels { kEveryAlpha, kOpaqueOrBlank, kOpaqueOrClearColour };

// Takes an opaque colour. Apart from kEveryAlpha, alpha only chooses between two results, with 128
// as the first opaque value. kOpaqueOrClearColour keeps the colour bits under alpha 0, which
// premultiplying would turn into zero.
QRgb PixelOf(QRgb colour, int alpha, Pixels kind) {
    switch (kind) {
        case Pixels::kEveryAlpha:
            return qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha);
        case Pixels::kOpaqueOrBlank:
            return alpha < 128 ? 0u : colour;
        case Pixels::kOpaqueOrClearColour:
            return alpha < 128 ? (colour & 0x00FFFFFFu) : colour;
    }
    return colour;
}

struct BlendCase {
    const char* label;
    int posX, posY;  // where the 256 x 4 image is centred on a 256 x 4 canvas
    Pixels pixels;
};

class BlendTest : public DrawTest, public ::testing::WithParamInterface<BlendCase> {};

// Images are blended from a premultiplied copy made once at load, without a painter where they
// land one to one. Every opacity of a few colours (or each colour opaque and transparent) must
// land on the canvas byte for byte as the painter blends the straight pixels, also where the
// image hangs over the canvas's edges.
TEST_P(BlendTest, EveryOpacityExactlyAsThePainterBlendsTheStraightPixels) {
    // Each colour is one row, so their number sets the image's height. The placing of the expected
    // image subtracts 2, half of four rows, and has to change if a colour is added. None is grey,
    // not even the nearly white last one.
    const std::vector<QRgb> colours{qRgb(255, 0, 0), qRgb(0, 128, 255), qRgb(13, 200, 77),
                                    qRgb(255, 255, 254)};
    QImage source(256, static_cast<int>(colours.size()), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb colour = colours[static_cast<std::size_t>(y)];
        for (int alpha = 0; alpha < 256; ++alpha) {
            // The column is the opacity, so a mismatch reported at x also names the alpha that
            // caused it.
            source.setPixel(alpha, y, PixelOf(colour, alpha, GetParam().pixels));
        }
    }
    Bitmap bitmap;
    Load(bitmap, source);
    constexpr std::uint32_t background = 0xFF204060u;
    PersistentImage canvas(source.width(), source.height(), background);
    const BlendCase& c = GetParam();
    DrawImage(bitmap, &canvas, c.posX, c.posY, std::nullopt, std::nullopt, 1.0f, kNoTurn);

    QImage expected(source.size(), QImage::Format_RGB32);
    expected.fill(background);
    // The painter is a temporary that ends with this statement, so painting is finished before any
    // pixel is read. Its top-left corner is the centre less half the size: a centre of (100, 1)
    // puts it at (-28, -1), cutting off the left columns and the top row.
    QPainter(&expected).drawImage(c.posX - 128, c.posY - 2, source);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            ASSERT_EQ(canvas.Pixel(x, y), expected.pixel(x, y)) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, BlendTest,
    ::testing::Values(BlendCase{"covering", 128, 2, Pixels::kEveryAlpha},
                      BlendCase{"over_top_left", 100, 1, Pixels::kEveryAlpha},
                      BlendCase{"over_bottom_right", 200, 3, Pixels::kEveryAlpha},
                      BlendCase{"opaque_or_blank", 100, 1, Pixels::kOpaqueOrBlank},
                      BlendCase{"opaque_or_clear_colour", 128, 2, Pixels::kOpaqueOrClearColour}),
    [](const auto& p) { return std::string(p.param.label); });

struct PlaceCase {
    const char* label;
    int width, height, posX, posY;
    QRect expected;
};

class PlaceTest : public DrawTest, public ::testing::WithParamInterface<PlaceCase> {};

// The image is grey, so the factor of 0.3 must not fade it, and the changed area shows the whole
// rectangle that was drawn.
TEST_P(PlaceTest, CentresWithHalvesRoundedToEven) {
    const PlaceCase& c = GetParam();
    QImage image(c.width, c.height, QImage::Format_ARGB32);
    image.fill(kGrey);
    Bitmap bitmap;
    Load(bitmap, image);
    PersistentImage canvas(320, 97);
    DrawImage(bitmap, &canvas, c.posX, c.posY, std::nullopt, std::nullopt, 0.3f, kNoTurn);
    EXPECT_EQ(ChangedArea(canvas, kBlack), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, PlaceTest,
    ::testing::Values(PlaceCase{"logo_at_160_48", 227, 62, 160, 48, QRect(46, 17, 227, 62)},
                      PlaceCase{"logo_at_161_48", 227, 62, 161, 48, QRect(48, 17, 227, 62)},
                      PlaceCase{"odd_half_down", 3, 3, 10, 10, QRect(8, 8, 3, 3)},
                      PlaceCase{"odd_half_up", 3, 3, 11, 11, QRect(10, 10, 3, 3)},
                      PlaceCase{"even_size", 4, 6, 10, 10, QRect(8, 7, 4, 6)},
                      PlaceCase{"cut_at_the_edge", 20, 10, 2, 2, QRect(0, 0, 12, 7)}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(DrawTest, GivenSizeDrawsTheTopLeftPartUnscaled) {
    // Every pixel says where it comes from.
    QImage image(227, 62, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Red holds x and green holds y, which fit in a byte because they end at 226 and 61.
            // The fixed blue keeps even pixel (0, 0) different from the black canvas.
            image.setPixel(x, y, 0xFF000040u | static_cast<std::uint32_t>(x << 16 | y << 8));
        }
    }
    Bitmap bitmap;
    Load(bitmap, image);
    PersistentImage canvas(320, 97);
    // The given size, not the image's own, is what gets centred: 160 - 100 / 2 = 110 and 48 - 20 /
    // 2 = 38. Scaling, or cutting from the image's middle, would put other coordinates into the
    // pixels compared below.
    DrawImage(bitmap, &canvas, 160, 48, 100.0, 20.0, 1.0f, kNoTurn);
    ASSERT_EQ(ChangedArea(canvas, kBlack), QRect(110, 38, 100, 20));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(canvas.Pixel(110 + x, 38 + y), image.pixel(x, y)) << x << "," << y;
        }
    }
}

struct NoTurnCase {
    const char* label;
    float angle;
};

class NoTurnTest : public DrawTest, public ::testing::WithParamInterface<NoTurnCase> {};

// NaN compares unequal to zero, so a plain test against 0 would let it through as a turn. An
// unturned 40 x 10 image centred on (100, 50) covers exactly (80, 45, 40, 10).
TEST_P(NoTurnTest, ZeroNegativeZeroAndNanDoNotTurn) {
    QImage image(40, 10, QImage::Format_ARGB32);
    image.fill(kGrey);
    Bitmap bitmap;
    Load(bitmap, image);
    PersistentImage canvas(200, 100);
    DrawImage(bitmap, &canvas, 100, 50, std::nullopt, std::nullopt, 1.0f, GetParam().angle);
    EXPECT_EQ(ChangedArea(canvas, kBlack), QRect(80, 45, 40, 10));
}

INSTANTIATE_TEST_SUITE_P(
    Angles, NoTurnTest,
    ::testing::Values(NoTurnCase{"zero", 0.0f}, NoTurnCase{"negative_zero", -0.0f},
                      NoTurnCase{"nan", std::numeric_limits<float>::quiet_NaN()}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(DrawTest, QuarterTurnsStayCentredAndTurnByTheirSign) {
    QImage image(40, 10, QImage::Format_ARGB32);
    image.fill(kGrey);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Without this mark both quarter turns would look the same, a plain grey bar of 10 x
            // 40.
            image.setPixel(x, y, 0xFFFF0000u);  // marks the top-left corner
        }
    }
    Bitmap bitmap;
    Load(bitmap, image);
    // Where the marked corner lands: clockwise at the top right, anticlockwise at the bottom left.
    const struct {
        float angle;
        bool cornerRight;
        bool cornerBottom;
    } cases[] = {{90.0f, true, false}, {-90.0f, false, true}};
    for (const auto& c : cases) {
        PersistentImage canvas(200, 100);
        DrawImage(bitmap, &canvas, 100, 50, std::nullopt, std::nullopt, 1.0f, c.angle);
        const QRect area = ChangedArea(canvas, kBlack);
        // Centre and size may be one pixel off, because a turned edge can fall between pixels.
        EXPECT_NEAR(area.center().x(), 100, 1) << c.angle;
        EXPECT_NEAR(area.center().y(), 50, 1) << c.angle;
        EXPECT_NEAR(area.width(), 10, 1) << c.angle;
        EXPECT_NEAR(area.height(), 40, 1) << c.angle;
        // QRect's right and bottom are the last pixels inside the area, so each probe lies one
        // pixel in from the edge, clear of a blended border but still within the 4 x 4 mark.
        const int cornerX = c.cornerRight ? area.right() - 1 : area.left() + 1;
        const int cornerY = c.cornerBottom ? area.bottom() - 1 : area.top() + 1;
        EXPECT_EQ(canvas.Pixel(cornerX, cornerY), 0xFFFF0000u) << c.angle;
        // Neither turn brings the mark to the top left, so grey here rules out an image that was
        // merely stretched to the new shape.
        EXPECT_EQ(canvas.Pixel(area.left() + 1, area.top() + 1), kGrey) << c.angle;
    }
}

// All calls share one canvas that is checked once at the end, so a failure shows that something
// was drawn but not by which call.
TEST_F(DrawTest, NothingToDrawOnOrWithDrawsNothing) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(kGrey);
    Bitmap loaded;
    Load(loaded, image);
    const Bitmap empty;
    // A load that failed after one that did not keeps the size but draws nothing.
    Bitmap failed;
    Load(failed, image);
    failed.FromFile((dir_.Path() / "none.png").string());
    PersistentImage canvas(10, 10);
    DrawImage(empty, &canvas, 5, 5, std::nullopt, std::nullopt, 1.0f, kNoTurn);
    DrawImage(failed, &canvas, 5, 5, std::nullopt, std::nullopt, 1.0f, kNoTurn);
    // With no canvas there is nothing to compare; the call only has to return.
    DrawImage(loaded, nullptr, 5, 5, std::nullopt, std::nullopt, 1.0f, kNoTurn);
    // Sizes that round to nothing or less.
    DrawImage(loaded, &canvas, 5, 5, 0.4, 4.0, 1.0f, kNoTurn);
    // 0.4 rounds to 0, and the negative sizes stay below zero; in each call the other side is 4,
    // so one bad side must be enough to stop the drawing.
    DrawImage(loaded, &canvas, 5, 5, -3.0, 4.0, 1.0f, kNoTurn);
    DrawImage(loaded, &canvas, 5, 5, 4.0, -2.0, 1.0f, kNoTurn);
    FillTexture(empty, &canvas, 0, 0, 10, 10, kWrapTile);
    FillTexture(failed, &canvas, 0, 0, 10, 10, kWrapTile);
    FillTexture(loaded, nullptr, 0, 0, 10, 10, kWrapTile);
    EXPECT_TRUE(ChangedArea(canvas, kBlack).isEmpty());
}

// The flags describe the pattern expected for the mode, and the test computes each pixel from them
// without looking at the mode itself.
struct WrapCase {
    const char* label;
    std::int32_t mode;
    bool flipX, flipY, clamp;
};

class TextureTest : public DrawTest, public ::testing::WithParamInterface<WrapCase> {};

// A 2 x 2 texture filling (1, 1, 5, 4): the pattern starts at the device origin.
TEST_P(TextureTest, FillsWithTheWrapModesPattern) {
    const WrapCase& c = GetParam();
    // Texels go row by row, red and green above blue and yellow, which matches the index v * 2 + u
    // used below.
    const std::vector<std::uint32_t> texels{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    Bitmap bitmap;
    Load(bitmap, ImageOf(2, 2, texels));
    // The canvas is larger than the filled rectangle on every side, so paint outside it is caught
    // as well.
    PersistentImage canvas(8, 7);
    FillTexture(bitmap, &canvas, 1, 1, 5, 4, c.mode);
    const QRect rect(1, 1, 5, 4);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            int u = x % 2;
            int v = y % 2;
            // Every second tile is mirrored: x = 0 to 5 gives u = 0, 1, 1, 0, 0, 1. Counting
            // starts at the canvas's edge, so the first filled column, x = 1, shows u = 1.
            u = (c.flipX && (x / 2) % 2 == 1) ? 1 - u : u;
            v = (c.flipY && (y / 2) % 2 == 1) ? 1 - v : v;
            // Clamp paints just the one tile at the origin. As the rectangle starts at (1, 1), the
            // only pixel left to paint is that one, in yellow.
            const bool painted = rect.contains(x, y) && (!c.clamp || (x < 2 && y < 2));
            const std::uint32_t expected =
                painted ? texels[static_cast<std::size_t>(v * 2 + u)] : kBlack;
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

// The two values lie just outside the range from kWrapTile to kWrapClamp. A mode added at either
// end would make one of them valid and break this test.
TEST_F(DrawTest, UnknownWrapModeFillsNothing) {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(kGrey);
    Bitmap bitmap;
    Load(bitmap, image);
    PersistentImage canvas(4, 4);
    FillTexture(bitmap, &canvas, 0, 0, 4, 4, kWrapTile - 1);
    FillTexture(bitmap, &canvas, 0, 0, 4, 4, kWrapClamp + 1);
    EXPECT_TRUE(ChangedArea(canvas, kBlack).isEmpty());
}

}  // namespace
