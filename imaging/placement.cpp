/*
 * Adds minus half the size in double and rounds once: centre 10, width 5 give 7.5, so 8.
 */
#include "imaging/placement.h"

#include "win32/round_half_even.h"

namespace imaging {

PixelPoint TopLeftAround(float centreX, float centreY, double width, double height) {
    return {win32::RoundHalfEven(centreX + (-0.5 * width)),
            win32::RoundHalfEven(centreY + (-0.5 * height))};
}

}  // namespace imaging
