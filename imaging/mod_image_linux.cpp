#include "imaging/mod_image.h"

#include <QBrush>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include "imaging/alpha_factor_linux.h"
#include "imaging/decoded_image_linux.h"
#include "imaging/placement.h"
#include "imaging/source_over_linux.h"
#include "win32/round_half_even.h"

namespace imaging::ModImage {
namespace {

// The persistent image's pixels for a painter; the memory stays the persistent image's.
QImage DeviceImage(win32::DeviceContext& hDC) {
    return QImage(reinterpret_cast<uchar*>(hDC.Bits()), hDC.Width(), hDC.Height(),
                  static_cast<qsizetype>(hDC.Width()) * 4, QImage::Format_RGB32);
}

// A turn of angle degrees clockwise; none for 0, and for -0 and NaN, which compare as no turn.
QTransform Turn(float angle) {
    QTransform turn;
    if (angle < 0.0f || angle > 0.0f) {
        turn.rotate(angle);
    }
    return turn;
}

// Where the image's top-left corner goes before the turn: the image is centred on the point that
// the turn takes onto (x, y), kept in 32-bit floats, so that the turned image lands centred there.
// Each edge is rounded to the nearest pixel, halves to even.
QPoint TopLeft(const QTransform& turn, std::int32_t x, std::int32_t y, double width,
               double height) {
    QPointF centre(static_cast<float>(x), static_cast<float>(y));
    bool invertible = false;
    const QTransform back = turn.inverted(&invertible);
    if (invertible) {
        const QPointF mapped = back.map(centre);
        centre = {static_cast<float>(mapped.x()), static_cast<float>(mapped.y())};
    }
    const PixelPoint topLeft = TopLeftAround(static_cast<float>(centre.x()),
                                             static_cast<float>(centre.y()), width, height);
    return {topLeft.x, topLeft.y};
}

// A turned image goes through the painter, under the turn, blended over what the picture holds.
void DrawTurned(win32::DeviceContext& hDC, const QTransform& turn, QPoint at,
                const BlendSource& source) {
    QImage device = DeviceImage(hDC);
    QPainter painter(&device);
    painter.setTransform(turn);
    painter.drawImage(QRectF(QRect(at, source.part.size())), source.pixels, QRectF(source.part));
}

// One period of the pattern: the image, beside and/or above its mirror images.
QImage Period(const QImage& image, bool flipX, bool flipY) {
    if (!flipX && !flipY) {
        return image;
    }
    const int w = image.width();
    const int h = image.height();
    QImage tile(w * (flipX ? 2 : 1), h * (flipY ? 2 : 1), QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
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

void DrawImage(const Bitmap& Img, win32::DeviceContext* hDC, std::int32_t PosX, std::int32_t PosY,
               std::optional<double> SizeW, std::optional<double> SizeH, float Alpha,
               const float& RotAngle) {
    const DecodedImage* image = Img.Handle();
    const double width = SizeW.value_or(Img.Width());
    const double height = SizeH.value_or(Img.Height());
    const QSize size(win32::RoundHalfEven(width), win32::RoundHalfEven(height));
    if (hDC == nullptr || image == nullptr || size.width() <= 0 || size.height() <= 0) {
        return;
    }
    // One image pixel per device pixel: the image's top-left part of that size, cut to the
    // image's edges.
    const QRect part = QRect(QPoint(0, 0), size) & image->pixels.rect();
    const QTransform turn = Turn(RotAngle);
    const QPoint at = TopLeft(turn, PosX, PosY, width, height);
    const BlendSource source = UnderAlphaFactor(*image, part, Alpha);
    if (turn.type() == QTransform::TxNone) {
        BlendOneToOne(*hDC, at, source.pixels, source.part);
    } else {
        DrawTurned(*hDC, turn, at, source);
    }
}

void FillTexture(const Bitmap& Img, win32::DeviceContext* hDC, std::int32_t RectX,
                 std::int32_t RectY, std::int32_t SizeW, std::int32_t SizeH,
                 const std::int32_t& WrapMode) {
    const DecodedImage* image = Img.Handle();
    if (hDC == nullptr || image == nullptr || WrapMode < kWrapTile || WrapMode > kWrapClamp) {
        return;
    }
    const QRect rect(RectX, RectY, SizeW, SizeH);
    QImage device = DeviceImage(*hDC);
    QPainter painter(&device);
    // The pattern starts at the device's origin; clamped, the image is there once and the rest
    // of the rectangle stays as it was.
    if (WrapMode == kWrapClamp) {
        painter.setClipRect(rect);
        painter.drawImage(0, 0, image->pixels);
        return;
    }
    const bool flipX = WrapMode == kWrapTileFlipX || WrapMode == kWrapTileFlipXY;
    const bool flipY = WrapMode == kWrapTileFlipY || WrapMode == kWrapTileFlipXY;
    painter.fillRect(rect, QBrush(Period(image->pixels, flipX, flipY)));
}

}  // namespace imaging::ModImage
