#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

namespace imaging {

// An image decoded and made ready to draw: its straight pixels (Format_ARGB32), the same pixels
// premultiplied (Format_ARGB32_Premultiplied, the form a blend reads, made once rather than on
// every draw), and whether every pixel is grey, which tells that the opacity factor changes none
// of them without a look at each (the figure is in app/process_tuning.h).
struct DecodedImage {
    QImage pixels;
    QImage premultiplied;
    bool allGrey = false;
};

// Decodes the image in bytes, its format recognised by its content; null when they hold none.
std::shared_ptr<const DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes);

// Decodes the image file at path; null when it is missing or holds no image.
std::shared_ptr<const DecodedImage> DecodeImageFile(const QString& path);

}  // namespace imaging
