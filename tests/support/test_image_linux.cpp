/*
 * Writes test images as PNG files and reads PNG bytes back through Qt's QImage, with 0xAARRGGBB
 * pixels and straight alpha in both directions.
 */
#include "tests/support/test_image.h"

#include <QImage>
#include <QString>

namespace testing_support {

std::filesystem::path SavePng(const TestImage& image, const std::filesystem::path& path) {
    QImage qimage(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            qimage.setPixel(x, y, image.Pixel(x, y));
        }
    }
    qimage.save(QString::fromStdString(path.string()), "PNG");
    return path;
}

std::optional<TestImage> ReadPng(std::span<const std::uint8_t> bytes) {
    QImage decoded;
    if (!decoded.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG")) {
        return std::nullopt;
    }
    // A PNG can decode to an indexed, grey or opaque format. Converting first makes pixel() give
    // straight ARGB words whatever the file held.
    decoded = decoded.convertToFormat(QImage::Format_ARGB32);
    TestImage image = Filled(decoded.width(), decoded.height(), 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.SetPixel(x, y, decoded.pixel(x, y));
        }
    }
    return image;
}

}  // namespace testing_support
