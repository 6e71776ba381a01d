#pragma once

#include <cstdint>
#include <optional>

#include "imaging/bitmap.h"
#include "win32/persistent_image.h"

// Drawing operations on an image object. Each makes its drawing objects and frees them before
// it returns, and draws nothing (silently) when no graphics object can be made over hDC.
namespace imaging::ModImage {

// Draws Img centred on (PosX, PosY), one image pixel per device pixel: SizeW x SizeH of it from
// its top-left corner (its whole size when omitted). Alpha scales the opacity of the non-grey
// pixels; RotAngle turns the image that many degrees clockwise about its centre (0, -0 and NaN:
// no turn).
void DrawImage(const Bitmap& Img, platform::DeviceContext* hDC, std::int32_t PosX,
               std::int32_t PosY, std::optional<double> SizeW, std::optional<double> SizeH,
               float Alpha, const float& RotAngle);

// Fills the rectangle with Img as a texture brush; WrapMode is a drawing-layer wrap mode.
void FillTexture(const Bitmap& Img, platform::DeviceContext* hDC, std::int32_t RectX,
                 std::int32_t RectY, std::int32_t SizeW, std::int32_t SizeH,
                 const std::int32_t& WrapMode);

}  // namespace imaging::ModImage
