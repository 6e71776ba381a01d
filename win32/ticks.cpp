/*
 * Answers tick queries from a test source when one is set, otherwise from the system's count. Both
 * queries check the same source, so a count and the wait for it agree.
 */
#include "win32/ticks.h"

#include "win32/system_ticks.h"

namespace win32 {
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
    return SystemTickCount();
}

std::chrono::nanoseconds TimeUntilTickCountExceeds(std::int64_t count) {
    if (const auto& source = TestSource()) {
        const std::int64_t now = source();
        // With count 100 and now 98 the wait is 3 ms, since 101 is the first value above 100.
        return now > count ? std::chrono::nanoseconds::zero()
                           : std::chrono::milliseconds(count + 1 - now);
    }
    return SystemTimeUntilTickCountExceeds(count);
}

void SetTickSourceForTest(std::function<std::int64_t()> source) {
    TestSource() = std::move(source);
}

}  // namespace win32
