#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

namespace imaging {

// An image decoded and made ready to draw: its straight pixels, the same pixels premultiplied
// (the form a blend reads, made once rather than on every draw), and whether every pixel is grey,
// which tells that the opacity factor changes none of them without a look at each.
//
// An image whose pixels are all opaque or blank (transparent black) reads the same either way,
// and is held once, as Format_ARGB32 and, over the same bytes, Format_ARGB32_Premultiplied. Any
// other image is held in those two formats, once each.
struct DecodedImage {
    QImage pixels;
    QImage premultiplied;
    bool allGrey = false;
};

// Decodes the image in bytes; null when they hold none. A PNG is read by Qt's own PNG reader
// alone, any other format is recognised by its content.
std::shared_ptr<const DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes);

// Decodes the image file at path; null when it is missing or holds no image.
std::shared_ptr<const DecodedImage> DecodeImageFile(const QString& path);

}  // namespace imaging
