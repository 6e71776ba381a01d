// The drawing operations over GDI+'s flat interface, onto the device context of a picture's
// persistent image. Every GDI+ object made here is freed before the operation returns.
#include "imaging/mod_image.h"

#include <memory>

#include "imaging/decoded_image_windows.h"
#include "imaging/placement.h"
#include "win32/device_context_windows.h"
#include "win32/round_half_even.h"

namespace imaging::ModImage {
namespace {

using namespace Gdiplus::DllExports;
using Gdiplus::ColorMatrix;
using Gdiplus::GpGraphics;
using Gdiplus::GpImage;
using Gdiplus::GpImageAttributes;
using Gdiplus::GpPointF;
using Gdiplus::GpTexture;
using Gdiplus::GpWrapMode;

struct DeleteGraphics {
    void operator()(GpGraphics* graphics) const { GdipDeleteGraphics(graphics); }
};
struct DisposeAttributes {
    void operator()(GpImageAttributes* attributes) const { GdipDisposeImageAttributes(attributes); }
};
struct DeleteBrush {
    void operator()(GpTexture* brush) const { GdipDeleteBrush(brush); }
};
using Graphics = std::unique_ptr<GpGraphics, DeleteGraphics>;

// A graphics object over the device context, or none when GDI+ cannot make one (no device
// context at all among the reasons).
Graphics GraphicsOn(win32::DeviceContext* hDC) {
    GpGraphics* graphics = nullptr;
    if (GdipCreateFromHDC(hDC != nullptr ? hDC->Get() : nullptr, &graphics) != Gdiplus::Ok) {
        return nullptr;
    }
    return Graphics(graphics);
}

GpImage* ImageOf(const Bitmap& Img) {
    const DecodedImage* decoded = Img.Handle();
    return decoded != nullptr ? decoded->image.get() : nullptr;
}

// The identity with alpha in row 3, column 3: red, green and blue pass unchanged, the alpha
// channel is multiplied by alpha, nothing is added.
ColorMatrix AlphaMatrix(float alpha) {
    ColorMatrix matrix{};
    matrix.m[0][0] = 1.0f;
    matrix.m[1][1] = 1.0f;
    matrix.m[2][2] = 1.0f;
    matrix.m[3][3] = alpha;
    matrix.m[4][4] = 1.0f;
    return matrix;
}

}  // namespace

void DrawImage(const Bitmap& Img, win32::DeviceContext* hDC, std::int32_t PosX, std::int32_t PosY,
               std::optional<double> SizeW, std::optional<double> SizeH, float Alpha,
               const float& RotAngle) {
    const Graphics graphics = GraphicsOn(hDC);
    if (graphics == nullptr) {
        return;
    }
    // The factor applies to the image's pixels, and grey ones (red, green and blue equal) are
    // skipped: they keep their own opacity. The attributes are disposed of before the graphics
    // object is deleted.
    GpImageAttributes* made = nullptr;
    GdipCreateImageAttributes(&made);
    const std::unique_ptr<GpImageAttributes, DisposeAttributes> attributes(made);
    const ColorMatrix matrix = AlphaMatrix(Alpha);
    GdipSetImageAttributesColorMatrix(attributes.get(), Gdiplus::ColorAdjustTypeBitmap, TRUE,
                                      &matrix, &matrix, Gdiplus::ColorMatrixFlagsSkipGrays);

    const double width = SizeW.value_or(Img.Width());
    const double height = SizeH.value_or(Img.Height());
    GpPointF centre(static_cast<Gdiplus::REAL>(PosX), static_cast<Gdiplus::REAL>(PosY));
    // A turn about the image's centre: the world turns, and the centre, given on the device, is
    // taken into the turned world, so that the rectangle drawn around it lands back there.
    // 0, -0 and NaN compare as no turn.
    if (RotAngle < 0.0f || RotAngle > 0.0f) {
        GdipRotateWorldTransform(graphics.get(), RotAngle, Gdiplus::MatrixOrderPrepend);
        GdipTransformPoints(graphics.get(), Gdiplus::CoordinateSpaceWorld,
                            Gdiplus::CoordinateSpaceDevice, &centre, 1);
    }
    // One image pixel per device pixel: the source is the destination's size, from the image's
    // top-left corner.
    const PixelPoint topLeft = TopLeftAround(centre.X, centre.Y, width, height);
    const int drawnWidth = win32::RoundHalfEven(width);
    const int drawnHeight = win32::RoundHalfEven(height);
    GdipDrawImageRectRectI(graphics.get(), ImageOf(Img), topLeft.x, topLeft.y, drawnWidth,
                           drawnHeight, 0, 0, drawnWidth, drawnHeight, Gdiplus::UnitPixel,
                           attributes.get(), nullptr, nullptr);
}

void FillTexture(const Bitmap& Img, win32::DeviceContext* hDC, std::int32_t RectX,
                 std::int32_t RectY, std::int32_t SizeW, std::int32_t SizeH,
                 const std::int32_t& WrapMode) {
    const Graphics graphics = GraphicsOn(hDC);
    if (graphics == nullptr) {
        return;
    }
    // Only the wrap modes GDI+ knows, 0 to 4, make a brush, as GDI+ refuses any other; without
    // a brush the fill fails and nothing is drawn.
    GpTexture* made = nullptr;
    if (WrapMode >= Gdiplus::WrapModeTile && WrapMode <= Gdiplus::WrapModeClamp) {
        GdipCreateTexture(ImageOf(Img), static_cast<GpWrapMode>(WrapMode), &made);
    }
    const std::unique_ptr<GpTexture, DeleteBrush> brush(made);
    GdipFillRectangleI(graphics.get(), brush.get(), RectX, RectY, SizeW, SizeH);
}

}  // namespace imaging::ModImage
