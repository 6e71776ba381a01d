// Texture brushes of the drawing layer and filling rectangles with them.
#include <QBrush>
#include <QPainter>

#include "gdiplus/gdiplus.h"
#include "gdiplus/gdiplus_objects.h"
#include "gdiplus/gdiplus_startup.h"

namespace platform {
namespace {

// One period of the pattern: the image, beside and/or above its mirror images.
QImage Tile(const QImage& image, bool flipX, bool flipY) {
    const int w = image.width();
    const int h = image.height();
    // Each flip doubles its side: a 3 x 2 image flipped both ways gives a 6 x 4 tile, filled by
    // the original and three mirrored copies.
    QImage tile(w * (flipX ? 2 : 1), h * (flipY ? 2 : 1), QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    // Source mode copies the pixels with their alpha instead of blending them over the transparent
    // fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image);
    if (flipX) {
        painter.drawImage(w, 0, image.mirrored(true, false));
    }
    if (flipY) {
        painter.drawImage(0, h, image.mirrored(false, true));
    }
    if (flipX && flipY) {
        painter.drawImage(w, h, image.mirrored(true, true));
    }
    return tile;
}

}  // namespace

void GdipDeleter::operator()(GpBrush* brush) const noexcept {
    delete brush;
}

GpStatus GdipCreateTexture(const GpImage* image, WrapMode wrapMode, GpBrushHandle* texture) {
    if (!GdiplusStarted()) {
        return GpStatus::GdiplusNotInitialized;
    }
    if (image == nullptr || texture == nullptr || image->pixels.isNull()) {
        return GpStatus::InvalidParameter;
    }
    auto brush = GpBrushHandle(new GpBrush);
    switch (wrapMode) {
        case WrapMode::Tile:
        case WrapMode::Clamp:
            // QImage shares its pixels by reference count, so none are copied here, and the brush
            // stays usable after the image is disposed.
            brush->tile = image->pixels;
            break;
        case WrapMode::TileFlipX:
            brush->tile = Tile(image->pixels, true, false);
            break;
        case WrapMode::TileFlipY:
            brush->tile = Tile(image->pixels, false, true);
            break;
        case WrapMode::TileFlipXY:
            brush->tile = Tile(image->pixels, true, true);
            break;
        default:
            // On this return brush frees the new object, and the caller's handle keeps what it
            // held.
            return GpStatus::InvalidParameter;
    }
    brush->clamp = wrapMode == WrapMode::Clamp;
    *texture = std::move(brush);
    return GpStatus::Ok;
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, const GpBrush* brush, std::int32_t x,
                            std::int32_t y, std::int32_t width, std::int32_t height) {
    if (graphics == nullptr || brush == nullptr) {
        return GpStatus::InvalidParameter;
    }
    const QRect rect(x, y, width, height);
    QImage& device = DeviceImage(*graphics->hdc);
    QPainter painter(&device);
    painter.setTransform(graphics->world);
    // The pattern starts at the world origin; clamped, the image is there once and the rest of
    // the rectangle stays as it was.
    if (brush->clamp) {
        // The clip is set after the world transform, so rect is read in world coordinates and
        // turns with the image.
        painter.setClipRect(rect);
        painter.drawImage(0, 0, brush->tile);
    } else {
        // The brush origin stays at (0, 0) under the same transform, so rect only cuts a window
        // out of the pattern: with a tile 4 wide, a rect at x = 10 begins at tile column 2.
        painter.fillRect(rect, QBrush(brush->tile));
    }
    return GpStatus::Ok;
}

// Ownership moves into the parameter, whose end frees the brush; an empty handle gives
// InvalidParameter.
GpStatus GdipDeleteBrush(GpBrushHandle brush) {
    return brush ? GpStatus::Ok : GpStatus::InvalidParameter;
}

}  // namespace platform
