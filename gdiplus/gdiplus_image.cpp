// Images of the drawing layer: decoding from a file or a stream, size, disposal.
#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <memory>
#include <optional>

#include "gdiplus/color_matrix.h"
#include "gdiplus/gdiplus.h"
#include "gdiplus/gdiplus_objects.h"
#include "gdiplus/gdiplus_startup.h"

namespace platform {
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

// What a decode yields, prepared once for drawing.
struct Decoded {
    QImage pixels;
    QImage premultiplied;
    bool allGrey = false;
};

// Whether premultiplying leaves every pixel as it is: each is opaque, or transparent and black.
bool PremultipliedAlready(const QImage& pixels) {
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(pixels.constScanLine(y));
        if (!std::all_of(line, line + pixels.width(),
                         [](std::uint32_t pixel) { return pixel >= 0xFF000000u || pixel == 0; })) {
            return false;
        }
    }
    return true;
}

// The same bytes read as premultiplied pixels, not copied. The view holds a reference to them,
// so they stay while it does, and a write to either image copies them first.
QImage SharedAsPremultiplied(const QImage& pixels) {
    auto held = std::make_unique<QImage>(pixels);
    QImage view(
        held->constBits(), held->width(), held->height(), held->bytesPerLine(),
        QImage::Format_ARGB32_Premultiplied,
        [](void* image) { delete static_cast<QImage*>(image); }, held.get());
    if (view.isNull()) {
        return pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    held.release();  // the view's last copy deletes it
    return view;
}

Decoded Prepare(QImage decoded) {
    Decoded d;
    d.pixels = decoded.format() == QImage::Format_ARGB32
                   ? std::move(decoded)
                   : decoded.convertToFormat(QImage::Format_ARGB32);
    // An image of opaque and blank pixels only, as the logo is, needs no second copy.
    d.premultiplied = PremultipliedAlready(d.pixels)
                          ? SharedAsPremultiplied(d.pixels)
                          : d.pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    d.allGrey = EveryPixelGrey(d.pixels);
    return d;
}

GpImageHandle Wrap(const Decoded& decoded) {
    auto image = GpImageHandle(new GpImage);
    // Images share their pixels until one of them is written to.
    image->pixels = decoded.pixels;
    image->premultiplied = decoded.premultiplied;
    image->allGrey = decoded.allGrey;
    return image;
}

// The bytes last decoded from a stream and what they gave. The logo is loaded again from the
// same bytes on about every other frame; the same bytes decode to the same pixels, so the
// images share the pixels of the last decode instead of inflating and converting them again.
struct LastStreamDecode {
    QByteArray bytes;
    Decoded decoded;
};

LastStreamDecode& LastDecode() {
    static LastStreamDecode last;
    return last;
}

// A PNG is read by the toolkit's own reader, named, without asking every image plugin whether
// it reads PNG too: that question loads each plugin and the libraries behind them (JPEG's among
// them), which would cost the first frame that shows the logo several milliseconds. Other formats
// are recognised from their content.
std::optional<QImage> Decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    }
    QImage decoded;
    if (!reader.read(&decoded)) {
        return std::nullopt;
    }
    return decoded;
}

}  // namespace

void GdipDeleter::operator()(GpImage* image) const noexcept {
    delete image;
}

GpStatus GdipLoadImageFromFile(const char16_t* filename, GpImageHandle* image) {
    if (!GdiplusStarted()) {
        return GpStatus::GdiplusNotInitialized;
    }
    if (filename == nullptr || image == nullptr) {
        return GpStatus::InvalidParameter;
    }
    const QString path = QString::fromUtf16(filename);
    QImage decoded;
    if (!decoded.load(path)) {
        return QFileInfo::exists(path) ? GpStatus::UnknownImageFormat : GpStatus::FileNotFound;
    }
    *image = Wrap(Prepare(std::move(decoded)));
    return GpStatus::Ok;
}

GpStatus GdipLoadImageFromStream(IStream* stream, GpImageHandle* image) {
    if (!GdiplusStarted()) {
        return GpStatus::GdiplusNotInitialized;
    }
    if (stream == nullptr || image == nullptr) {
        return GpStatus::InvalidParameter;
    }
    // The image is read from the stream's current position to its end.
    QByteArray bytes(static_cast<qsizetype>(stream->Size() - stream->Position()),
                     Qt::Uninitialized);
    stream->Read(
        {reinterpret_cast<std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())});
    LastStreamDecode& last = LastDecode();
    if (bytes.isEmpty() || bytes != last.bytes) {
        std::optional<QImage> decoded = Decode(bytes);
        if (!decoded) {
            return GpStatus::UnknownImageFormat;
        }
        last = {bytes, Prepare(std::move(*decoded))};
    }
    *image = Wrap(last.decoded);
    return GpStatus::Ok;
}

GpStatus GdipGetImageDimension(const GpImage* image, float* width, float* height) {
    if (!GdiplusStarted()) {
        return GpStatus::GdiplusNotInitialized;
    }
    if (image == nullptr || width == nullptr || height == nullptr) {
        return GpStatus::InvalidParameter;
    }
    *width = static_cast<float>(image->pixels.width());
    *height = static_cast<float>(image->pixels.height());
    return GpStatus::Ok;
}

GpStatus GdipDisposeImage(GpImageHandle image) {
    return image ? GpStatus::Ok : GpStatus::InvalidParameter;
}

GdipLiveCounts GdipLiveCountsForTest() {
    return {LiveCounted<GpImage>::Count(), LiveCounted<GpGraphics>::Count(),
            LiveCounted<GpImageAttributes>::Count(), LiveCounted<GpBrush>::Count()};
}

}  // namespace platform
