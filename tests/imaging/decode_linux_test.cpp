// Decoding image bytes with Qt: a PNG by Qt's own reader, other formats by their content, and
// every decode giving the image of its own bytes.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/decoded_image_linux.h"
#include "resources/resource_index.h"
#include "tests/imaging/test_images_linux.h"

namespace {

using imaging::DecodeImage;
using imaging_testing::Encode;

// Opaque, so that every format below keeps the pixels it is given.
QImage Pattern(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(30 * x, 30 * y, 200));
        }
    }
    return image;
}

struct FormatCase {
    const char* format;
    bool lossless;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

// PNG is named to Qt's own reader; JPEG and ICO are recognised and read by Qt's plugins, BMP by
// Qt itself. An image of 24 colours and one of 400 both give back the pixels they were given.
TEST_P(FormatTest, DecodesToStraightAndPremultipliedPixels) {
    for (const QSize size : {QSize(6, 4), QSize(20, 20)}) {
        const QImage source = Pattern(size.width(), size.height());
        const auto image = DecodeImage(Encode(source, GetParam().format));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixels.size(), size);
        EXPECT_EQ(image->pixels.format(), QImage::Format_ARGB32);
        EXPECT_EQ(image->premultiplied.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_FALSE(image->allGrey);
        if (GetParam().lossless) {
            EXPECT_EQ(image->pixels, source);
            EXPECT_EQ(image->premultiplied,
                      source.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest,
                         ::testing::Values(FormatCase{"png", true}, FormatCase{"bmp", true},
                                           FormatCase{"jpeg", false}, FormatCase{"ico", true}),
                         [](const auto& p) { return std::string(p.param.format); });

// The first half of the logo's bytes.
std::vector<std::uint8_t> TruncatedPng() {
    const auto logo = resources::FindOwnResource("PNG", "PNG");
    return {logo->begin(), logo->begin() + static_cast<std::ptrdiff_t>(logo->size() / 2)};
}

// The last decode is kept for bytes that come again; bytes that change in the same memory, or
// that hold no image, must not get the kept image. The two bitmaps have the same length, so only
// their content tells them apart.
TEST(DecodeImage, EachDecodeGivesTheImageOfItsOwnBytes) {
    const std::vector<std::uint8_t> wide = Encode(Pattern(8, 4), "bmp");
    const std::vector<std::uint8_t> tall = Encode(Pattern(4, 8), "bmp");
    ASSERT_EQ(wide.size(), tall.size());
    std::vector<std::uint8_t> buffer;
    buffer.reserve(wide.size());
    const struct {
        const std::vector<std::uint8_t>& bytes;
        QSize size;  // empty: no image
    } steps[] = {{wide, QSize(8, 4)}, {wide, QSize(8, 4)},       {tall, QSize(4, 8)},
                 {wide, QSize(8, 4)}, {TruncatedPng(), QSize()}, {wide, QSize(8, 4)}};
    for (const auto& step : steps) {
        buffer.assign(step.bytes.begin(), step.bytes.end());
        const auto image = DecodeImage(buffer);
        EXPECT_EQ(image ? image->pixels.size() : QSize(), step.size);
    }
}

}  // namespace
