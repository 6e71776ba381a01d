/*
 * Blends premultiplied 32-bit pixels into the picture's own memory: BlendOneToOne cuts the
 * rectangle to the picture, then SourceOver combines each pixel pair, fading the destination
 * through ByteMul.
 */
#include "imaging/source_over_linux.h"

#include <cstddef>
#include <cstdint>

namespace imaging {
namespace {

// x with each 8-bit channel multiplied by a / 255, rounded as the painter rounds.
constexpr std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xFF00FFu) * a;
    // Two channels share the word, 16 bits apart, so neither product reaches the other. Adding t /
    // 256 and 128 before the shift gives the rounded division by 255: 200 * 128 = 25600 becomes
    // 100.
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
    // No channel overflows: a premultiplied one is at most alpha, and the scaled destination at
    // most 255 - alpha.
    return source + ByteMul(destination, 255u - (source >> 24));
}

}  // namespace

void BlendOneToOne(win32::DeviceContext& hDC, QPoint at, const QImage& premultiplied,
                   const QRect& part) {
    const QRect drawn = QRect(at, part.size()) & QRect(0, 0, hDC.Width(), hDC.Height());
    // Columns or rows cut off at the left or top are skipped in the image too: at.x() = -3 starts
    // 3 pixels further in.
    const QPoint from = part.topLeft() + (drawn.topLeft() - at);
    for (int row = 0; row < drawn.height(); ++row) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(premultiplied.constScanLine(from.y() + row)) +
            from.x();
        std::uint32_t* out = hDC.Bits() +
                             static_cast<std::ptrdiff_t>(drawn.top() + row) * hDC.Width() +
                             drawn.left();
        for (int column = 0; column < drawn.width(); ++column) {
            out[column] = SourceOver(in[column], out[column]);
        }
    }
}

}  // namespace imaging
