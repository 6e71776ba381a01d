/*
 * Stores single pixels in the in-memory image as opaque 0xAARRGGBB, so colour reference 0x0000FF
 * (red) becomes 0xFFFF0000.
 */
#include "win32/device_context_linux.h"

namespace win32 {

void SetPixelV(DeviceContext& hDC, int x, int y, std::uint32_t colorRef) {
    // SetPixel indexes the pixels without checking, so outside points must stop here.
    if (!hDC.Contains(x, y)) {
        return;
    }
    const std::uint32_t red = colorRef & 0xFFu;
    const std::uint32_t green = (colorRef >> 8) & 0xFFu;
    const std::uint32_t blue = (colorRef >> 16) & 0xFFu;
    hDC.SetPixel(x, y, 0xFF000000u | (red << 16) | (green << 8) | blue);
}

}  // namespace win32
