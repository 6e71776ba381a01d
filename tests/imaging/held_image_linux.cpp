/*
 * Takes the size straight from the width and height of the image's pixel buffer.
 */
#include "tests/imaging/held_image.h"

#include "imaging/decoded_image_linux.h"

namespace imaging_testing {

PixelSize PixelSizeOf(const imaging::DecodedImage& image) {
    return {image.pixels.width(), image.pixels.height()};
}

}  // namespace imaging_testing
