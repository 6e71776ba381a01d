#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace win32 {

// Milliseconds since an arbitrary start, advancing in steps: on Windows the system's tick count,
// which moves with the system timer; on Linux in whole steps of 1/64 s (15.625 ms, rounded down
// to the millisecond), as that timer usually does. 64 bits wide, so it never wraps. The steps,
// not the frame's 5 ms, set the starfield's rate (kFrameMs in intro/starfield.h).
std::int64_t GetTickCount();

// How long until GetTickCount() will return more than count; zero if it already does. Lets a
// waiter sleep until the count moves instead of polling it.
std::chrono::nanoseconds TimeUntilTickCountExceeds(std::int64_t count);

// Tests: the tick count comes from source until reset with an empty function. The time until a
// count is then taken as one millisecond per count still to go.
void SetTickSourceForTest(std::function<std::int64_t()> source);

}  // namespace win32
