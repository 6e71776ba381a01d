#pragma once

#include "win32/device_context.h"
#include "win32/persistent_image.h"

namespace win32 {

// On Linux a picture's device context is its persistent image, whose pixels the toolkit shows.
class DeviceContext : public PersistentImage {
public:
    using PersistentImage::PersistentImage;
};

}  // namespace win32
