// Drawing an image into a rectangle, through the colour matrix of its attributes.
#include <QPainter>
#include <QRectF>

#include "gdiplus/gdiplus.h"
#include "gdiplus/gdiplus_objects.h"
#include "gdiplus/gdiplus_startup.h"

namespace platform {
namespace {

// Images are drawn with the Bitmap settings, or the Default ones when Bitmap has none.
const ColorAdjustment* ImageAdjustment(const GpImageAttributes* attributes) {
    if (attributes == nullptr) {
        return nullptr;
    }
    for (const auto type : {ColorAdjustType::Bitmap, ColorAdjustType::Default}) {
        if (const auto& adjustment = attributes->adjustments[static_cast<std::size_t>(type)]) {
            return &*adjustment;
        }
    }
    return nullptr;
}

void AdjustAll(QImage& image, const ColorAdjustment& adjustment) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = AdjustPixel(line[x], adjustment);
        }
    }
}

// The pixels to draw from, and where in them the part lies. The image itself is used as long
// as the adjustment changes none of the part's pixels; otherwise an adjusted copy of the part.
QImage AdjustedSource(const QImage& pixels, QRect& part, const ColorAdjustment* adjustment) {
    if (adjustment == nullptr) {
        return pixels;
    }
    // Greys left alone are skipped here without a call: the logo is nothing but greys.
    const bool skipGreys = adjustment->flags == ColorMatrixFlags::SkipGrays;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(pixels.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x) {
            if (skipGreys && IsGrey(line[x])) {
                continue;
            }
            if (AdjustPixel(line[x], *adjustment) != line[x]) {
                QImage copy = pixels.copy(part);
                AdjustAll(copy, *adjustment);
                part.moveTo(0, 0);
                return copy;
            }
        }
    }
    return pixels;
}

}  // namespace

GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, const GpImage* image, std::int32_t dstx,
                                std::int32_t dsty, std::int32_t dstwidth, std::int32_t dstheight,
                                std::int32_t srcx, std::int32_t srcy, std::int32_t srcwidth,
                                std::int32_t srcheight, GpUnit srcUnit,
                                const GpImageAttributes* imageAttributes, DrawImageAbort, void*) {
    if (graphics == nullptr || image == nullptr) {
        return GpStatus::InvalidParameter;
    }
    if (srcUnit != GpUnit::Pixel) {
        return GpStatus::NotImplemented;
    }
    if (dstwidth <= 0 || dstheight <= 0 || srcwidth <= 0 || srcheight <= 0) {
        return GpStatus::Ok;  // an empty rectangle draws nothing
    }
    // A source reaching past the image's edges is cut to the image, and the destination with it.
    const QRect source(srcx, srcy, srcwidth, srcheight);
    QRect part = source & image->pixels.rect();
    if (part.isEmpty()) {
        return GpStatus::Ok;
    }
    const double scaleX = static_cast<double>(dstwidth) / srcwidth;
    const double scaleY = static_cast<double>(dstheight) / srcheight;
    const QRectF target(dstx + (part.left() - srcx) * scaleX, dsty + (part.top() - srcy) * scaleY,
                        part.width() * scaleX, part.height() * scaleY);
    const QImage pixels = AdjustedSource(image->pixels, part, ImageAdjustment(imageAttributes));

    QImage device = DeviceImage(*graphics->hdc);
    QPainter painter(&device);
    painter.setTransform(graphics->world);
    painter.drawImage(target, pixels, QRectF(part));
    return GpStatus::Ok;
}

}  // namespace platform
