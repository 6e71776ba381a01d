/*
 * Gives widget tests a real top-level window and a way to work through the calling thread's
 * message queue. The window class is registered once per process, by the first TestWindow
 * constructed, and sends its messages straight to DefWindowProcW, so the window adds no behaviour
 * of its own.
 */
#include "tests/widgets/windows_test_window.h"

namespace testing_support {
namespace {

constexpr const wchar_t* kClassName = L"OstrevaneTestWindow";

ATOM RegisterTestWindowClass() {
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof kind;
    kind.lpfnWndProc = ::DefWindowProcW;
    kind.hInstance = ::GetModuleHandleW(nullptr);
    kind.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    kind.lpszClassName = kClassName;
    return ::RegisterClassExW(&kind);
}

}  // namespace

TestWindow::TestWindow(int clientWidth, int clientHeight) {
    static const ATOM registered = RegisterTestWindowClass();
    (void)registered;
    // The size asked for is the client area's. The adjusted rectangle can start at negative
    // coordinates, so the outer size is taken as differences.
    RECT outer{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    window_ = ::CreateWindowExW(0, kClassName, L"Test window", WS_OVERLAPPEDWINDOW, 20, 20,
                                outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::ShowWindow(window_, SW_SHOWNORMAL);
    ::UpdateWindow(window_);
}

TestWindow::~TestWindow() {
    ::DestroyWindow(window_);
}

void DispatchPending() {
    MSG message{};
    // A null window handle covers every window of this thread; the loop ends once nothing is
    // waiting, without blocking.
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace testing_support
