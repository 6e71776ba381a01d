#include "locate/search_limits.h"

#include <windows.h>

#include <cstdint>

namespace locate {

namespace {

// A FILETIME span, counted in 100-nanosecond units.
std::chrono::nanoseconds Span(const FILETIME& time) {
    const std::uint64_t units =
        (std::uint64_t{time.dwHighDateTime} << 32) | std::uint64_t{time.dwLowDateTime};
    return std::chrono::nanoseconds(units * 100);
}

}  // namespace

// The time the thread ran in the kernel and in user mode. Should the system not tell, the clock
// alone bounds the search.
std::chrono::nanoseconds ThreadProcessorTime() {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user)) {
        return {};
    }
    return Span(kernel) + Span(user);
}

}  // namespace locate
