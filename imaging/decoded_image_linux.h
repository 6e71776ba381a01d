#pragma once

#include <QImage>

#include "imaging/decoded_image.h"

namespace imaging {

// An image decoded by Qt and made ready to draw: its straight pixels (Format_ARGB32), the same
// pixels premultiplied (Format_ARGB32_Premultiplied, the form a blend reads, made once rather than
// on every draw), and whether every pixel is grey, which tells that the opacity factor changes
// none of them without a look at each (the figure is in app/linux/process_tuning.h).
struct DecodedImage {
    QImage pixels;
    QImage premultiplied;
    bool allGrey = false;
};

}  // namespace imaging
