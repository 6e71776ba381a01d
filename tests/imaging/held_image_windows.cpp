/*
 * Asks GDI+ for the native image's width and height, which it reports unsigned, and narrows both
 * to int for the result.
 */
#include "tests/imaging/held_image.h"

#include "imaging/decoded_image_windows.h"

namespace imaging_testing {

PixelSize PixelSizeOf(const imaging::DecodedImage& image) {
    UINT width = 0;
    UINT height = 0;
    Gdiplus::DllExports::GdipGetImageWidth(image.image.get(), &width);
    Gdiplus::DllExports::GdipGetImageHeight(image.image.get(), &height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace imaging_testing
