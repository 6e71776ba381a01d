#pragma once

#include <QImage>

#include "imaging/decoded_image.h"

namespace imaging {

// An image decoded by Qt and made ready to draw: its straight pixels, the same pixels premultiplied
// (the form a blend reads, made once rather than on every draw), and whether every pixel is grey,
// which tells that the opacity factor changes none of them without a look at each.
//
// An image whose pixels are all opaque or blank (transparent black) reads the same either way,
// and is held once: when it has at most 256 colours, as Format_Indexed8 in both members, its
// colours in the table; otherwise as Format_ARGB32 and, over the same bytes,
// Format_ARGB32_Premultiplied. Any other image is held in those two formats, once each.
struct DecodedImage {
    QImage pixels;
    QImage premultiplied;
    bool allGrey = false;
};

}  // namespace imaging
