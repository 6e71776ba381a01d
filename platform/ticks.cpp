#include "platform/ticks.h"

#include <chrono>

namespace platform {
namespace {

std::function<std::int64_t()>& TestSource() {
    static std::function<std::int64_t()> source;
    return source;
}

}  // namespace

std::int64_t GetTickCount() {
    if (const auto& source = TestSource()) {
        return source();
    }
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    // The timer interrupt fires 64 times a second; the count moves only then.
    constexpr std::int64_t kStepNs = 15'625'000;
    const std::int64_t steps = duration_cast<nanoseconds>(steady_clock::now() - start).count() / kStepNs;
    return steps * kStepNs / 1'000'000;
}

void SetTickSourceForTest(std::function<std::int64_t()> source) { TestSource() = std::move(source); }

}  // namespace platform
