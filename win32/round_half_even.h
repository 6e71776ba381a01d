#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace win32 {

// Every conversion of a non-integer value to an integer in the program: the nearest integer,
// halves to even (46.5 gives 46, 47.5 gives 48). Defined for every input: NaN gives 0 and values
// beyond the 32-bit range give its ends, where a plain conversion would be undefined.
// Inline: the star pass rounds seven times per star.
inline std::int32_t RoundHalfEven(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // rint rounds in the default mode, to nearest with halves to even, and compiles inline.
    return static_cast<std::int32_t>(std::rint(std::clamp(value, kLow, kHigh)));
}

}  // namespace win32
