#pragma once

#include <cstdint>

namespace win32 {

// The device context of a picture area's persistent image: what is drawn through it stays until
// drawn over, and the picture's refresh shows it. Each platform defines it: on Windows a GDI
// device context, on Linux the image itself (device_context_linux.h).
class DeviceContext;

// Sets one pixel to a colour reference (red + 256 * green + 65536 * blue); a pixel outside the
// image is not set.
void SetPixelV(DeviceContext& hDC, int x, int y, std::uint32_t colorRef);

}  // namespace win32
