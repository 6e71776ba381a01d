#pragma once

namespace display_check {

// Whether the window system Qt is going to use can be reached: the X server of DISPLAY or the
// Wayland compositor of WAYLAND_DISPLAY (only the one QT_QPA_PLATFORM names, when it names one
// of them). A platform that needs neither (offscreen, vnc...) always counts as reachable.
bool DisplayReachable();

}  // namespace display_check
