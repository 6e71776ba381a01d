#include "imaging/source_over.h"

#include <QList>
#include <cstddef>
#include <cstdint>

namespace imaging {
namespace {

// x with each 8-bit channel multiplied by a / 255, rounded as the painter rounds.
constexpr std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xFF00FFu) * a;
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
    return source + ByteMul(destination, 255u - (source >> 24));
}

// Blends the drawn rectangle row by row, from the image's pixels of type Pixel starting at
// `from`, each made a premultiplied pixel by source(pixel).
template <typename Pixel, typename Source>
void BlendRows(win32::DeviceContext& hDC, const QRect& drawn, QPoint from, const QImage& image,
               Source source) {
    for (int row = 0; row < drawn.height(); ++row) {
        const Pixel* in =
            reinterpret_cast<const Pixel*>(image.constScanLine(from.y() + row)) + from.x();
        std::uint32_t* out = hDC.Bits() +
                             static_cast<std::ptrdiff_t>(drawn.top() + row) * hDC.Width() +
                             drawn.left();
        for (int column = 0; column < drawn.width(); ++column) {
            // A blank pixel, as most of the logo's are, leaves the picture's as it is.
            if (const std::uint32_t s = source(in[column]); s != 0) {
                out[column] = SourceOver(s, out[column]);
            }
        }
    }
}

}  // namespace

void BlendOneToOne(win32::DeviceContext& hDC, QPoint at, const QImage& premultiplied,
                   const QRect& part) {
    const QRect drawn = QRect(at, part.size()) & QRect(0, 0, hDC.Width(), hDC.Height());
    const QPoint from = part.topLeft() + (drawn.topLeft() - at);
    if (premultiplied.format() == QImage::Format_Indexed8) {
        // A byte a pixel, the colours themselves in the image's table.
        const QList<QRgb> table = premultiplied.colorTable();
        const QRgb* colours = table.constData();
        BlendRows<uchar>(hDC, drawn, from, premultiplied,
                         [colours](uchar index) { return colours[index]; });
    } else {
        BlendRows<std::uint32_t>(hDC, drawn, from, premultiplied,
                                 [](std::uint32_t pixel) { return pixel; });
    }
}

}  // namespace imaging
