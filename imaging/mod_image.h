#pragma once

#include <cstdint>
#include <optional>

#include "imaging/bitmap.h"
#include "win32/device_context.h"

// Drawing operations on an image object, onto a picture's persistent image. Each keeps nothing
// between calls, and draws nothing (silently) without a picture or an image.
namespace imaging::ModImage {

// Draws Img centred on (PosX, PosY), one image pixel per device pixel: SizeW x SizeH of it from
// its top-left corner (its whole size when omitted). Alpha scales the opacity of the non-grey
// pixels; RotAngle turns the image that many degrees clockwise about its centre (0, -0 and NaN:
// no turn).
void DrawImage(const Bitmap& Img, win32::DeviceContext* hDC, std::int32_t PosX, std::int32_t PosY,
               std::optional<double> SizeW, std::optional<double> SizeH, float Alpha,
               const float& RotAngle);

// How FillTexture repeats the image from the device's origin: as it is, mirrored in every other
// column, in every other row, or both; or not at all (the image once, cut to the rectangle).
inline constexpr std::int32_t kWrapTile = 0;
inline constexpr std::int32_t kWrapTileFlipX = 1;
inline constexpr std::int32_t kWrapTileFlipY = 2;
inline constexpr std::int32_t kWrapTileFlipXY = 3;
inline constexpr std::int32_t kWrapClamp = 4;

// Fills the rectangle with Img repeated as WrapMode says; any other wrap mode fills nothing.
void FillTexture(const Bitmap& Img, win32::DeviceContext* hDC, std::int32_t RectX,
                 std::int32_t RectY, std::int32_t SizeW, std::int32_t SizeH,
                 const std::int32_t& WrapMode);

}  // namespace imaging::ModImage
