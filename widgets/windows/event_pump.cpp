#include "widgets/windows/event_pump.h"

namespace widgets {

void PumpEvents(const MessageFilter& filter) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (filter && filter(message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void WaitForEvents(std::chrono::nanoseconds maxWait, const MessageFilter& filter) {
    if (maxWait > std::chrono::nanoseconds::zero()) {
        // Whole milliseconds, rounded up, so that the wait never ends before maxWait. Messages
        // already in the queue but not yet looked at also end it (MWMO_INPUTAVAILABLE).
        const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(maxWait).count();
        ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(milliseconds), QS_ALLINPUT,
                                      MWMO_INPUTAVAILABLE);
    }
    PumpEvents(filter);
}

}  // namespace widgets
