// The tick count on Windows: the system's own, and a wait for a count to pass reaches it.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "win32/ticks.h"

namespace {

using namespace std::chrono_literals;

TEST(TickCount, IsTheSystemsTickCount) {
    win32::SetTickSourceForTest({});
    const auto before = static_cast<std::int64_t>(::GetTickCount64());
    const std::int64_t count = win32::GetTickCount();
    const auto after = static_cast<std::int64_t>(::GetTickCount64());
    EXPECT_GE(count, before);
    EXPECT_LE(count, after);
}

// The frame loop's wait: it sleeps for the time the tick count says, and asks again until the
// count has passed. Each sleep is short, and the count is passed in the end.
TEST(TickCount, WaitingTheTimeUntilACountIsPassedReachesIt) {
    win32::SetTickSourceForTest({});
    for (int frame = 0; frame < 3; ++frame) {
        const std::int64_t frameEnd = win32::GetTickCount() + 5;
        int sleeps = 0;
        for (auto wait = win32::TimeUntilTickCountExceeds(frameEnd); wait > 0ns;
             wait = win32::TimeUntilTickCountExceeds(frameEnd)) {
            EXPECT_LE(wait, 6ms);
            std::this_thread::sleep_for(wait);
            ASSERT_LT(++sleeps, 10'000) << "the tick count does not move";
        }
        EXPECT_GT(win32::GetTickCount(), frameEnd);
    }
}

}  // namespace
