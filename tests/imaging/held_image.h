#pragma once

#include "imaging/decoded_image.h"

namespace imaging_testing {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The pixels a decoded image holds, counted by each platform's own means rather than by the
// measure the image object takes.
PixelSize PixelSizeOf(const imaging::DecodedImage& image);

}  // namespace imaging_testing
