#pragma once

#include <chrono>
#include <cstdint>

// The system's own tick count behind win32/ticks.h, each platform's in its file
// (ticks_linux.cpp, ticks_windows.cpp).
namespace win32 {

std::int64_t SystemTickCount();

// How long until SystemTickCount() will return more than count; zero if it already does.
std::chrono::nanoseconds SystemTimeUntilTickCountExceeds(std::int64_t count);

}  // namespace win32
