// A fake starfield host's real events on Linux: Qt's, through the program's own pump.
#include "tests/support/fake_host.h"

#include "widgets/linux/event_pump.h"

namespace testing_support {

void PumpPlatformEvents() {
    widgets::PumpEvents();
}

void WaitForPlatformEvents(std::chrono::nanoseconds maxWait) {
    widgets::WaitForEvents(maxWait);
}

}  // namespace testing_support
