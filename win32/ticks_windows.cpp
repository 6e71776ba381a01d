#include <windows.h>

#include "win32/system_ticks.h"

namespace win32 {

// The system's tick count itself, 64 bits wide so that it never wraps. It moves with the system
// timer, typically every 1/64 s (15.6 ms), which sets the starfield's rate: see kFrameMs in
// intro/starfield.h.
std::int64_t SystemTickCount() {
    return static_cast<std::int64_t>(::GetTickCount64());
}

// When the next timer tick comes is not known: the time until the count, were it to move every
// millisecond, would exceed count. A waiter asks again when that is up and the count has not.
std::chrono::nanoseconds SystemTimeUntilTickCountExceeds(std::int64_t count) {
    const std::int64_t now = SystemTickCount();
    return now > count ? std::chrono::nanoseconds::zero()
                       : std::chrono::milliseconds(count + 1 - now);
}

}  // namespace win32
