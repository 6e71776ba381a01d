/*
 * Allocates the image with each pixel set to fill; a negative side counts as 0.
 */
#include "win32/persistent_image.h"

namespace win32 {

// The pixel count uses the clamped members, which are declared, and so initialised, before
// pixels_.
PersistentImage::PersistentImage(int width, int height, std::uint32_t fill)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

}  // namespace win32
