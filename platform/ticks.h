#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary start, advancing in steps of the platform timer (1/64 s).
// 64 bits wide, so it never wraps.
std::int64_t GetTickCount();

// Tests: the tick count comes from source until reset with an empty function.
void SetTickSourceForTest(std::function<std::int64_t()> source);

}  // namespace platform
