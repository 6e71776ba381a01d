#pragma once

#include <chrono>

namespace widgets {

// Dispatches every pending window event, then returns.
void PumpEvents();

// Sleeps in the event dispatcher until an event arrives or maxWait has passed, then dispatches
// what is pending. Never spins.
void WaitForEvents(std::chrono::nanoseconds maxWait);

}  // namespace widgets
