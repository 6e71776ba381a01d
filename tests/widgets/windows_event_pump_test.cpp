// The window's event pump: it dispatches what is pending and returns, and its wait sleeps until
// a message comes or the time is up.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <vector>

#include "tests/support/wait_bound.h"
#include "tests/widgets/windows_test_window.h"
#include "widgets/windows/event_pump.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The WM_APP messages a window was sent, by their wParam.
std::vector<WPARAM> received;

LRESULT CALLBACK Recorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
        received.push_back(wParam);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

HWND RecordingWindow() {
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof kind;
    kind.lpfnWndProc = Recorder;
    kind.hInstance = ::GetModuleHandleW(nullptr);
    kind.lpszClassName = L"OstrevaneMessageRecorder";
    ::RegisterClassExW(&kind);
    return ::CreateWindowExW(0, kind.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                             nullptr, kind.hInstance, nullptr);
}

// Every message posted is dispatched, in order, but those the filter takes, and the pump
// returns with the queue empty.
TEST(WindowsEventPump, PumpDispatchesWhatIsPendingButWhatTheFilterTakes) {
    HWND window = RecordingWindow();
    testing_support::DispatchPending();
    received.clear();
    for (WPARAM i = 1; i <= 4; ++i) {
        ::PostMessageW(window, WM_APP, i, 0);
    }
    widgets::PumpEvents(
        [](const MSG& message) { return message.message == WM_APP && message.wParam == 3; });
    EXPECT_EQ(received, (std::vector<WPARAM>{1, 2, 4}));
    EXPECT_EQ(HIWORD(::GetQueueStatus(QS_ALLINPUT)), 0);
    ::DestroyWindow(window);
}

// With nothing to dispatch the wait lasts the time asked for; a message ends it at once.
TEST(WindowsEventPump, WaitSleepsUntilAMessageOrTheTimeIsUp) {
    HWND window = RecordingWindow();
    testing_support::DispatchPending();
    received.clear();
    Clock::time_point start = Clock::now();
    widgets::WaitForEvents(100ms);
    EXPECT_GE(Clock::now() - start, 99ms);
    EXPECT_TRUE(received.empty());

    // A message from another thread, while the wait has the whole bound before it.
    HANDLE poster = ::CreateThread(
        nullptr, 0,
        [](void* target) -> DWORD {
            ::Sleep(50);
            ::PostMessageW(static_cast<HWND>(target), WM_APP, 7, 0);
            return 0;
        },
        window, 0, nullptr);
    start = Clock::now();
    while (received.empty() && Clock::now() - start < testing_support::WaitBound()) {
        widgets::WaitForEvents(testing_support::WaitBound());
    }
    EXPECT_EQ(received, std::vector<WPARAM>{7});
    EXPECT_LT(Clock::now() - start, testing_support::WaitBound() / 2);
    ::WaitForSingleObject(poster, INFINITE);
    ::CloseHandle(poster);
    ::DestroyWindow(window);
}

}  // namespace
