// The frame loop's wait in a real event dispatcher: it sleeps rather than spins, it wakes for
// events and for its deadline, and a modal box opened from a handler freezes the stars.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "intro/starfield.h"
#include "tests/support/fake_host.h"
#include "widgets/linux/event_pump.h"
#include "win32/ticks.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::chrono::nanoseconds ThreadCpuTime() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

TEST(WaitForEvents, SleepsUntilTheDeadlineWithoutSpinning) {
    widgets::PumpEvents();
    const auto wallStart = Clock::now();
    const auto cpuStart = ThreadCpuTime();
    widgets::WaitForEvents(200ms);
    const auto wall = Clock::now() - wallStart;
    const auto cpu = ThreadCpuTime() - cpuStart;
    EXPECT_GE(wall, 200ms);
    // A spinning wait would use about all of the 200 ms; a sleeping one next to nothing.
    EXPECT_LT(cpu, 60ms);
}

TEST(WaitForEvents, WakesForAnEventLongBeforeTheDeadline) {
    bool handled = false;
    QTimer::singleShot(20ms, [&] { handled = true; });
    const auto start = Clock::now();
    while (!handled && Clock::now() - start < 20s) {
        widgets::WaitForEvents(30s);
    }
    EXPECT_TRUE(handled);
    EXPECT_LT(Clock::now() - start, 10s);
}

TEST(WaitForEvents, DispatchesPendingEventsWhenNoTimeIsLeft) {
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    widgets::WaitForEvents(0ns);
    EXPECT_TRUE(handled);
}

TEST(TickCount, MovesInStepsOfOneSixtyFourthOfASecond) {
    win32::SetTickSourceForTest({});
    const auto start = Clock::now();
    while (Clock::now() - start < 100ms) {
        const std::int64_t count = win32::GetTickCount();
        // Every count is a whole number of 15.625 ms steps, rounded down to the millisecond.
        const std::int64_t steps = (count * 1000 + 15624) / 15625;
        ASSERT_EQ(steps * 15625 / 1000, count);
    }
}

TEST(TickCount, TimeUntilACountIsPassedIsAtMostOneStepAheadAndSuffices) {
    win32::SetTickSourceForTest({});
    for (int i = 0; i < 3; ++i) {
        const std::int64_t frameStart = win32::GetTickCount();
        const auto wait = win32::TimeUntilTickCountExceeds(frameStart + 5);
        EXPECT_LE(wait, 15625us);
        std::this_thread::sleep_for(wait);
        EXPECT_GT(win32::GetTickCount(), frameStart + 5);
        EXPECT_EQ(win32::TimeUntilTickCountExceeds(frameStart + 5), 0ns);
    }
}

// A handler run from the frame loop's wait opens a message box; while it is open no frame is
// drawn and no star moves, and the frames resume once it is closed.
TEST(FrameLoop, NoFrameWhileAModalBoxFromAHandlerIsOpen) {
    win32::SetTickSourceForTest({});
    intro::StateForTest() = intro::StarfieldState{};
    intro::SetUpStars({318, 95});

    testing_support::FakeStarfieldHost host;
    host.realEvents = true;
    host.stopAtRefresh = 1'000'000;
    int framesAtOpen = -1;
    int framesAtClose = -1;
    std::vector<intro::Star> starsAtOpen;
    std::vector<intro::Star> starsAtClose;
    const auto snapshot = [] {
        const auto& stars = intro::State().Stars;
        return std::vector<intro::Star>(stars.begin(), stars.begin() + 400);
    };

    QTimer::singleShot(100ms, [&] {
        framesAtOpen = host.refreshes;
        starsAtOpen = snapshot();
        QMessageBox box(QMessageBox::Information, "Sucess!!!", "Sucess!");
        QTimer::singleShot(300ms, &box, [&] {
            framesAtClose = host.refreshes;
            starsAtClose = snapshot();
            box.done(QMessageBox::Ok);
        });
        box.exec();
    });
    host.onRefresh = [&] {
        if (framesAtClose >= 0) {
            host.stopAtRefresh = std::min(host.stopAtRefresh, framesAtClose + 5);
        }
    };
    intro::RunStarfield(host);

    ASSERT_GE(framesAtOpen, 1);
    EXPECT_EQ(framesAtClose, framesAtOpen);
    EXPECT_EQ(starsAtClose, starsAtOpen);
    EXPECT_EQ(host.refreshes, framesAtClose + 5);
    EXPECT_NE(snapshot(), starsAtClose);
}

}  // namespace
