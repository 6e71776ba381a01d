#pragma once

#include <chrono>

#include "win32/device_context.h"

namespace intro {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// What the starfield needs of the window: the window itself, its event pump and the picture
// area Picture1. The window implements it; tests fake it.
class StarfieldHost {
public:
    virtual ~StarfieldHost() = default;

    // Shows the window, not modal; loads it first (controls, Load event) if need be.
    virtual void ShowForm() = 0;

    // Dispatches every pending window event, then returns.
    virtual void PumpEvents() = 0;

    // Blocks until a window event arrives or maxWait has passed, dispatches what is pending,
    // then returns.
    virtual void WaitForEvents(std::chrono::nanoseconds maxWait) = 0;

    // Picture1: the device context of its persistent image, the size of its drawing area
    // (inside the border) and its outer size, in pixels, and its refresh.
    virtual win32::DeviceContext& Picture1HDC() = 0;
    virtual PictureSize Picture1ScaleSize() const = 0;
    virtual PictureSize Picture1OuterSize() const = 0;
    virtual void RefreshPicture1() = 0;

    // Unloads the window (the frame loop's end when its stop flag is set).
    virtual void UnloadForm() = 0;
};

}  // namespace intro
