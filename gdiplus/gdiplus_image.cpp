// Images of the drawing layer: decoding from a file or a stream, size, disposal.
#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include "gdiplus/gdiplus.h"
#include "gdiplus/gdiplus_objects.h"
#include "gdiplus/gdiplus_startup.h"

namespace platform {
namespace {

GpImageHandle Wrap(QImage decoded) {
    auto image = GpImageHandle(new GpImage);
    image->pixels = decoded.format() == QImage::Format_ARGB32
                        ? std::move(decoded)
                        : decoded.convertToFormat(QImage::Format_ARGB32);
    return image;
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
    *image = Wrap(std::move(decoded));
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
    // Naming the format spares the decoder's probing of every format it knows.
    const char* format = bytes.startsWith("\x89PNG\r\n\x1a\n") ? "PNG" : nullptr;
    QImage decoded;
    if (!decoded.loadFromData(bytes, format)) {
        return GpStatus::UnknownImageFormat;
    }
    *image = Wrap(std::move(decoded));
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
