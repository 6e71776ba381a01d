#include "win32/system_ticks.h"

namespace win32 {
namespace {

using std::chrono::nanoseconds;
using std::chrono::steady_clock;

// The count moves in whole steps of 1/64 s, as the tick count does on Windows, where the game
// runs: the steady clock is rounded down to a step on purpose, so that a frame, which lasts until
// the count has moved more than 5 ms past its start, lasts until the next step here too. This
// step sets the starfield's rate, 64 frames a second: see kFrameMs in intro/starfield.h.
constexpr std::int64_t kStepNs = 15'625'000;
constexpr std::int64_t kNsPerMs = 1'000'000;

steady_clock::time_point Start() {
    static const steady_clock::time_point start = steady_clock::now();
    return start;
}

std::int64_t NsSinceStart() {
    return nanoseconds(steady_clock::now() - Start()).count();
}

std::int64_t CountAt(std::int64_t ns) {
    return ns / kStepNs * kStepNs / kNsPerMs;
}

}  // namespace

std::int64_t SystemTickCount() {
    return CountAt(NsSinceStart());
}

nanoseconds SystemTimeUntilTickCountExceeds(std::int64_t count) {
    const std::int64_t now = NsSinceStart();
    if (CountAt(now) > count) {
        return nanoseconds::zero();
    }
    // The first step whose count exceeds count: step * kStepNs / kNsPerMs >= count + 1.
    const std::int64_t needNs = (count + 1) * kNsPerMs;
    const std::int64_t step = (needNs + kStepNs - 1) / kStepNs;
    return nanoseconds(step * kStepNs - now);
}

}  // namespace win32
