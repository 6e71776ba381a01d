#pragma once

#include <cstdint>

#include "gdiplus/gdiplus_types.h"

namespace platform {

// One adjust type's colour settings in a set of image attributes.
struct ColorAdjustment {
    ColorMatrix color;
    ColorMatrix gray;
    ColorMatrixFlags flags = ColorMatrixFlags::Default;
};

// Grey in the sense of the skip-greys flag: red, green and blue equal.
constexpr bool IsGrey(std::uint32_t argb) {
    const std::uint32_t red = (argb >> 16) & 0xFFu;
    return red == ((argb >> 8) & 0xFFu) && red == (argb & 0xFFu);
}

// Multiplies one straight (not premultiplied) 0xAARRGGBB pixel by the matrix; each channel is
// rounded to the nearest value and clamped to [0, 255].
std::uint32_t ApplyColorMatrix(std::uint32_t argb, const ColorMatrix& matrix);

// The pixel as the adjustment draws it: greys are left alone under SkipGrays and take the grey
// matrix under AltGray; every other pixel takes the colour matrix.
std::uint32_t AdjustPixel(std::uint32_t argb, const ColorAdjustment& adjustment);

}  // namespace platform
