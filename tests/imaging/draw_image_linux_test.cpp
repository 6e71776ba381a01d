// Drawing an image object with Qt: the blend, byte for byte as Qt's painter blends, and sizes
// that round to nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/mod_image.h"
#include "tests/imaging/test_images_linux.h"
#include "tests/support/temp_dir.h"
#include "win32/device_context_linux.h"

namespace {

using imaging::Bitmap;
using imaging::ModImage::DrawImage;
using imaging_testing::ChangedArea;
using win32::DeviceContext;

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kGrey = 0xFF808080u;
constexpr float kNoTurn = 0.0f;

class QtDrawTest : public ::testing::Test {
protected:
    // Loads the image through a PNG file, as the image object loads any image.
    void Load(Bitmap& bitmap, const QImage& image) {
        bitmap.FromFile(imaging_testing::SavePng(
                            image, dir_.Path() / ("image" + std::to_string(++files_) + ".png"))
                            .string());
        ASSERT_NE(bitmap.Handle(), nullptr);
    }

    testing_support::TempDir dir_;
    int files_ = 0;
};

// Which pixels of every colour the image holds: every opacity, or only opaque and blank
// (transparent black) ones, as the logo's are, which premultiplying leaves as they are.
enum class Pixels { kEveryAlpha, kOpaqueOrBlank, kOpaqueOrClearColour };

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

class BlendTest : public QtDrawTest, public ::testing::WithParamInterface<BlendCase> {};

// Images are blended from a premultiplied copy made once at load, without a painter where they
// land one to one. Every opacity of a few colours (or each colour opaque and transparent) must
// land on the canvas byte for byte as the painter blends the straight pixels, also where the
// image hangs over the canvas's edges.
TEST_P(BlendTest, EveryOpacityExactlyAsThePainterBlendsTheStraightPixels) {
    const std::vector<QRgb> colours{qRgb(255, 0, 0), qRgb(0, 128, 255), qRgb(13, 200, 77),
                                    qRgb(255, 255, 254)};
    QImage source(256, static_cast<int>(colours.size()), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb colour = colours[static_cast<std::size_t>(y)];
        for (int alpha = 0; alpha < 256; ++alpha) {
            source.setPixel(alpha, y, PixelOf(colour, alpha, GetParam().pixels));
        }
    }
    Bitmap bitmap;
    Load(bitmap, source);
    constexpr std::uint32_t background = 0xFF204060u;
    DeviceContext canvas(source.width(), source.height(), background);
    const BlendCase& c = GetParam();
    DrawImage(bitmap, &canvas, c.posX, c.posY, std::nullopt, std::nullopt, 1.0f, kNoTurn);

    QImage expected(source.size(), QImage::Format_RGB32);
    expected.fill(background);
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

// Sizes are rounded before anything is drawn; one that rounds to nothing or less draws nothing.
// On Windows they go to GDI+ as they are, and what it makes of them is its own.
TEST_F(QtDrawTest, SizesThatRoundToNothingOrLessDrawNothing) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(kGrey);
    Bitmap loaded;
    Load(loaded, image);
    DeviceContext canvas(10, 10);
    DrawImage(loaded, &canvas, 5, 5, 0.4, 4.0, 1.0f, kNoTurn);
    DrawImage(loaded, &canvas, 5, 5, -3.0, 4.0, 1.0f, kNoTurn);
    DrawImage(loaded, &canvas, 5, 5, 4.0, -2.0, 1.0f, kNoTurn);
    EXPECT_TRUE(ChangedArea(canvas, kBlack).isEmpty());
}

}  // namespace
