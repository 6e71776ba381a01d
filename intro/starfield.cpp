#include "intro/starfield.h"

#include <chrono>

namespace intro {

// Until the stars arrive: show the window, pump once, then pump events for ever.
void InitStarfield(StarfieldHost& host) {
    host.ShowForm();
    host.PumpEvents();
    for (;;) {
        host.WaitForEvents(std::chrono::milliseconds(16));
    }
}

}  // namespace intro
