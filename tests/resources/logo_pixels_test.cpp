// The logo's pixels, decoded by Qt: a word of opaque white letters on a transparent ground.
#include <gtest/gtest.h>

#include <QImage>
#include <string_view>

#include "resources/resource_index.h"

namespace {

TEST(LogoResource, IsA227By62WhiteOnTransparentPng) {
    const auto png = resources::FindOwnResource(std::string_view("PNG"), std::string_view("PNG"));
    ASSERT_TRUE(png.has_value());
    QImage logo;
    ASSERT_TRUE(logo.loadFromData(png->data(), static_cast<int>(png->size()), "PNG"));
    ASSERT_EQ(logo.size(), QSize(227, 62));
    logo = logo.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const QRgb pixel = logo.pixel(x, y);
            ASSERT_TRUE(pixel == 0xFFFFFFFFu || qAlpha(pixel) == 0)
                << "pixel " << x << "," << y << " is " << std::hex << pixel;
            opaque += qAlpha(pixel) == 255 ? 1 : 0;
        }
    }
    // A word, not a blank picture nor a filled box.
    EXPECT_GT(opaque, 227 * 62 / 5);
    EXPECT_LT(opaque, 227 * 62 * 4 / 5);
}

}  // namespace
