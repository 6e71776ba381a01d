#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

#include "imaging/decoded_image_linux.h"

// The opacity factor of DrawImage: it scales the alpha of every pixel that is not grey.
namespace imaging {

// Grey in the factor's sense: red, green and blue equal.
constexpr bool IsGrey(std::uint32_t argb) {
    const std::uint32_t red = (argb >> 16) & 0xFFu;
    return red == ((argb >> 8) & 0xFFu) && red == (argb & 0xFFu);
}

// A straight 0xAARRGGBB pixel under the factor: a grey one as it is, any other with its alpha
// multiplied by factor, rounded to the nearest integer (halves to even) and held in [0, 255].
std::uint32_t ScaleAlpha(std::uint32_t argb, float factor);

// Premultiplied pixels to blend, and where in them the part to draw lies.
struct BlendSource {
    QImage pixels;
    QRect part;
};

// The part of the image under the factor: the image's own premultiplied pixels while the factor
// changes none of the part's pixels (always for an image of greys, like the logo); otherwise a
// premultiplied copy of the part with the factor applied.
BlendSource UnderAlphaFactor(const DecodedImage& image, const QRect& part, float factor);

}  // namespace imaging
