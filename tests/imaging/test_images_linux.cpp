/*
 * Saves and encodes test images through Qt's own writers, and finds what a drawing touched by
 * scanning the canvas pixel by pixel.
 */
#include "tests/imaging/test_images_linux.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

namespace imaging_testing {

std::filesystem::path SavePng(const QImage& image, const std::filesystem::path& path) {
    image.save(QString::fromStdString(path.string()), "PNG");
    return path;
}

std::vector<std::uint8_t> Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return {bytes.begin(), bytes.end()};
}

QRect ChangedArea(const win32::PersistentImage& canvas, std::uint32_t background) {
    // Starts null, which a union ignores; changes at (2, 3) and (5, 4) alone would give a 4 x 2
    // area at (2, 3).
    QRect area;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Pixel(x, y) != background) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

}  // namespace imaging_testing
