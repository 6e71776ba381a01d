// A fake starfield host's real events on Windows: the thread's message queue, dispatched as a
// window's message pump does, and a wait that sleeps in MsgWaitForMultipleObjectsEx until a
// message arrives or the time is up.
#include "tests/support/fake_host.h"

#include <windows.h>

namespace testing_support {

void PumpPlatformEvents() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void WaitForPlatformEvents(std::chrono::nanoseconds maxWait) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(maxWait).count();
    ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(ms), QS_ALLINPUT,
                                  MWMO_INPUTAVAILABLE);
    PumpPlatformEvents();
}

}  // namespace testing_support
