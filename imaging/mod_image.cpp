#include "imaging/mod_image.h"

#include <cmath>
#include <utility>

#include "gdiplus/gdiplus.h"
#include "win32/round_half_even.h"

namespace imaging::ModImage {
namespace {

platform::ColorMatrix AlphaMatrix(float alpha) {
    platform::ColorMatrix matrix;  // all 25 entries 0
    matrix.m[0][0] = 1.0f;
    matrix.m[1][1] = 1.0f;
    matrix.m[2][2] = 1.0f;
    matrix.m[3][3] = alpha;
    matrix.m[4][4] = 1.0f;
    return matrix;
}

}  // namespace

void DrawImage(const Bitmap& Img, platform::DeviceContext* hDC, std::int32_t PosX,
               std::int32_t PosY, std::optional<double> SizeW, std::optional<double> SizeH,
               float Alpha, const float& RotAngle) {
    using namespace platform;
    // 1. A graphics object over the device context, or nothing at all.
    GpGraphicsHandle graphics;
    if (GdipCreateFromHDC(hDC, &graphics) != GpStatus::Ok) {
        return;
    }
    // 2.-4. Attributes whose matrix scales the alpha of every pixel that is not grey.
    GpImageAttributesHandle attributes;
    GdipCreateImageAttributes(&attributes);
    const ColorMatrix matrix = AlphaMatrix(Alpha);
    GdipSetImageAttributesColorMatrix(attributes.get(), ColorAdjustType::Bitmap, true, &matrix,
                                      &matrix, ColorMatrixFlags::SkipGrays);
    // 5. The size drawn.
    const double width = SizeW.value_or(Img.Width());
    const double height = SizeH.value_or(Img.Height());
    // 6. The centre, in device pixels.
    GpPointF point{static_cast<float>(PosX), static_cast<float>(PosY)};
    // 7. A turn about the centre: the centre is taken into the turned world, so the rectangle
    // drawn around it lands back on (PosX, PosY). The comparison is false for -0 and NaN.
    if (RotAngle < 0.0f || RotAngle > 0.0f) {
        GdipRotateWorldTransform(graphics.get(), RotAngle, MatrixOrder::Prepend);
        GdipTransformPoints(graphics.get(), CoordinateSpace::World, CoordinateSpace::Device, &point,
                            1);
    }
    // 8.-9. One image pixel per device pixel: the source has the destination's size.
    const std::int32_t dstW = RoundHalfEven(width);
    const std::int32_t dstH = RoundHalfEven(height);
    GdipDrawImageRectRectI(
        graphics.get(), Img.Handle(), RoundHalfEven(static_cast<double>(point.X) + (-0.5 * width)),
        RoundHalfEven(static_cast<double>(point.Y) + (-0.5 * height)), dstW, dstH, 0, 0, dstW, dstH,
        GpUnit::Pixel, attributes.get(), nullptr, nullptr);
    // 10.-11. Free what was made.
    GdipDisposeImageAttributes(std::move(attributes));
    GdipDeleteGraphics(std::move(graphics));
}

void FillTexture(const Bitmap& Img, platform::DeviceContext* hDC, std::int32_t RectX,
                 std::int32_t RectY, std::int32_t SizeW, std::int32_t SizeH,
                 const std::int32_t& WrapMode) {
    using namespace platform;
    // 1. A graphics object over the device context, or nothing at all.
    GpGraphicsHandle graphics;
    if (GdipCreateFromHDC(hDC, &graphics) != GpStatus::Ok) {
        return;
    }
    // 2.-4. The brush and the fill; their statuses are not looked at.
    GpBrushHandle brush;
    GdipCreateTexture(Img.Handle(), static_cast<platform::WrapMode>(WrapMode), &brush);
    GdipFillRectangleI(graphics.get(), brush.get(), RectX, RectY, SizeW, SizeH);
    // 5.-6. Free what was made.
    GdipDeleteBrush(std::move(brush));
    GdipDeleteGraphics(std::move(graphics));
}

}  // namespace imaging::ModImage
