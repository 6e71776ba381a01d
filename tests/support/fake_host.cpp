/*
 * Logs what the frame loop asks of its window and, with realEvents set, hands pumps and waits to
 * the platform as well. The refresh counter ends the loop: RunFrames sets the target and
 * RefreshPicture1 stops the starfield on reaching it.
 */
#include "tests/support/fake_host.h"

#include "intro/starfield.h"

namespace testing_support {

void FakeStarfieldHost::PumpEvents() {
    calls.push_back("pump");
    if (realEvents) {
        PumpPlatformEvents();
    }
}

void FakeStarfieldHost::WaitForEvents(std::chrono::nanoseconds maxWait) {
    calls.push_back("wait");
    waits.push_back(maxWait);
    if (realEvents) {
        WaitForPlatformEvents(maxWait);
    }
    if (onWait) {
        onWait(maxWait);
    }
}

void FakeStarfieldHost::RefreshPicture1() {
    calls.push_back("refresh");
    ++refreshes;
    if (onRefresh) {
        onRefresh();
    }
    if (refreshes >= stopAtRefresh) {
        intro::StopStarfieldForTest();
    }
}

void RunFrames(FakeStarfieldHost& host, int n) {
    // The counter runs on between calls: after 3 refreshes, n = 2 stops at the fifth.
    host.stopAtRefresh = host.refreshes + n;
    intro::RunStarfield(host);
}

}  // namespace testing_support
