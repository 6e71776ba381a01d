#include "imaging/decoded_image_linux.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <memory>
#include <utility>

#include "imaging/alpha_factor_linux.h"

namespace imaging {
namespace {

bool EveryPixelGrey(const QImage& pixels) {
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(pixels.constScanLine(y));
        if (!std::all_of(line, line + pixels.width(), IsGrey)) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<const DecodedImage> Prepare(QImage decoded) {
    auto image = std::make_shared<DecodedImage>();
    image->pixels = std::move(decoded).convertToFormat(QImage::Format_ARGB32);
    image->premultiplied = image->pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image->allGrey = EveryPixelGrey(image->pixels);
    return image;
}

// A PNG, as the logo is, goes to Qt's own PNG reader by name: recognising it by its content
// would first load every image plugin and the libraries behind them, before the first frame
// (the figure is in app/linux/process_tuning.h). Any other format is recognised by its content.
QImage Read(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    }
    return reader.read();
}

// The bytes last decoded and the image they gave. The logo is decoded again from the same bytes
// on about every other frame; the same bytes give the same pixels, so that image is handed out
// again instead of inflating and converting them anew (the figure is in
// app/linux/process_tuning.h).
struct LastDecode {
    QByteArray bytes;
    std::shared_ptr<const DecodedImage> image;
};

}  // namespace

std::shared_ptr<const DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes) {
    static LastDecode last;
    const QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size()));
    if (last.image != nullptr && view == last.bytes) {
        return last.image;
    }
    QImage decoded = Read(view);
    if (decoded.isNull()) {
        return nullptr;
    }
    // The cache keeps its own copy: the caller's bytes may go.
    last = {QByteArray(view.constData(), view.size()), Prepare(std::move(decoded))};
    return last.image;
}

ImageSize SizeOf(const DecodedImage& image) {
    return {static_cast<float>(image.pixels.width()), static_cast<float>(image.pixels.height())};
}

std::shared_ptr<const DecodedImage> DecodeImageFile(std::string_view utf8Path) {
    const QString path =
        QString::fromUtf8(utf8Path.data(), static_cast<qsizetype>(utf8Path.size()));
    QImage decoded;
    if (!decoded.load(path)) {
        return nullptr;
    }
    return Prepare(std::move(decoded));
}

}  // namespace imaging
