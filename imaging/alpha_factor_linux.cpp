/*
 * Scales the alpha of pixels that are not grey and chooses what a draw blends from. A scan of the
 * part stops at the first pixel the factor would change; if there is none, the ready premultiplied
 * image is shared, otherwise a scaled copy is made. Scan and copy use the same ScaleAlpha, so they
 * agree on what changes.
 */
#include "imaging/alpha_factor_linux.h"

#include <algorithm>
#include <utility>

#include "win32/round_half_even.h"

namespace imaging {
namespace {

// Whether the factor changes any of the part's pixels; for an image of greys the answer is known
// without a look at them.
bool FactorChangesPart(const DecodedImage& image, const QRect& part, float factor) {
    if (image.allGrey) {
        return false;
    }
    // QRect's bottom() and right() are the last row and column inside it, hence <=. The part must
    // lie within the image.
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.pixels.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x) {
            if (ScaleAlpha(line[x], factor) != line[x]) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::uint32_t ScaleAlpha(std::uint32_t argb, float factor) {
    if (IsGrey(argb)) {
        return argb;
    }
    const double scaled = static_cast<double>(argb >> 24) * static_cast<double>(factor);
    // Alpha 255 at factor 0.5 gives 127.5 and so 128, alpha 5 gives 2.5 and so 2; alpha 200 at
    // factor 2 gives 400, held at 255.
    const auto alpha = static_cast<std::uint32_t>(std::clamp(win32::RoundHalfEven(scaled), 0, 255));
    return (alpha << 24) | (argb & 0xFFFFFFu);
}

BlendSource UnderAlphaFactor(const DecodedImage& image, const QRect& part, float factor) {
    if (!FactorChangesPart(image, part, factor)) {
        return {image.premultiplied, part};
    }
    // The copy is taken from the straight pixels, since colours already premultiplied would not
    // match a changed alpha; it holds the part alone, so the returned rectangle starts at (0, 0).
    QImage scaled = image.pixels.copy(part);
    for (int y = 0; y < scaled.height(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(scaled.scanLine(y));
        std::transform(line, line + scaled.width(), line,
                       [factor](std::uint32_t argb) { return ScaleAlpha(argb, factor); });
    }
    return {std::move(scaled).convertToFormat(QImage::Format_ARGB32_Premultiplied),
            QRect(QPoint(0, 0), part.size())};
}

}  // namespace imaging
