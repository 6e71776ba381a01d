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

// The pixels to draw from, and where in them the part lies. The image itself (premultiplied,
// as the painter blends) is used as long as the adjustment changes none of the part's pixels;
// otherwise an adjusted copy of the part.
QImage AdjustedSource(const GpImage& image, QRect& part, const ColorAdjustment* adjustment) {
    if (adjustment == nullptr) {
        return image.premultiplied;
    }
    // Greys left alone are skipped here without a call: the logo is nothing but greys.
    const bool skipGreys = adjustment->flags == ColorMatrixFlags::SkipGrays;
    if (skipGreys && image.allGrey) {
        return image.premultiplied;
    }
    const QImage& pixels = image.pixels;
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
    return image.premultiplied;
}

// x with each 8-bit channel multiplied by a / 255, rounded as the painter rounds.
constexpr std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xFF00FFu) * a;
    t = ((t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    x = ((x >> 8) & 0xFF00FFu) * a;
    x = (x + ((x >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return x | t;
}

// The painter's source-over of a premultiplied pixel onto a destination pixel.
constexpr std::uint32_t SourceOver(std::uint32_t source, std::uint32_t destination) {
    if (source >= 0xFF000000u) {
        return source;
    }
    if (source == 0) {
        return destination;
    }
    return source + ByteMul(destination, 255u - (source >> 24));
}

// Draws the part of premultiplied pixels one to one at a whole-pixel position of an opaque
// device, cut to the device, exactly as the painter would, without setting a painter up for
// it. False, with nothing drawn, when the painter is needed (a turn, a scale, other formats).
bool BlendOneToOne(QImage& device, const QTransform& world, const QRectF& target,
                   const QImage& pixels, const QRect& part) {
    const QPoint at(static_cast<int>(target.x()), static_cast<int>(target.y()));
    if (world.type() != QTransform::TxNone || target != QRectF(QRect(at, part.size())) ||
        device.format() != QImage::Format_RGB32 ||
        pixels.format() != QImage::Format_ARGB32_Premultiplied) {
        return false;
    }
    const QRect drawn = QRect(at, part.size()) & device.rect();
    const QPoint from = part.topLeft() + (drawn.topLeft() - at);
    for (int row = 0; row < drawn.height(); ++row) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(pixels.constScanLine(from.y() + row)) + from.x();
        auto* out =
            reinterpret_cast<std::uint32_t*>(device.scanLine(drawn.top() + row)) + drawn.left();
        for (int column = 0; column < drawn.width(); ++column) {
            out[column] = SourceOver(in[column], out[column]);
        }
    }
    return true;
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
    const QImage pixels = AdjustedSource(*image, part, ImageAdjustment(imageAttributes));

    QImage& device = DeviceImage(*graphics->hdc);
    if (BlendOneToOne(device, graphics->world, target, pixels, part)) {
        return GpStatus::Ok;
    }
    QPainter painter(&device);
    painter.setTransform(graphics->world);
    painter.drawImage(target, pixels, QRectF(part));
    return GpStatus::Ok;
}

}  // namespace platform
