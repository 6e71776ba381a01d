#pragma once

#include <windows.h>

namespace testing_support {

// A shown top-level window for controls to live on, destroyed with the object.
class TestWindow {
public:
    TestWindow(int clientWidth = 400, int clientHeight = 300);
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    ~TestWindow();

    HWND Handle() const { return window_; }

private:
    HWND window_;
};

// Dispatches the messages waiting for this thread: paints and the like.
void DispatchPending();

}  // namespace testing_support
