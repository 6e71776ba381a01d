#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace testing_support {

// Runs answer on the first shown window of this thread titled title, or that which picks, from a
// timer, which the modal loop of the box, dialog or menu that a call opens runs while the call
// waits: again on each tick until it says it has answered (a dialog may need a moment to take
// what it was given). Past the suite's wait bound without an answer, closes every window of the
// thread and ends any menu so that the call returns, and says so through Answered().
class DialogAnswer {
public:
    DialogAnswer(std::wstring title, std::function<bool(HWND)> answer);
    DialogAnswer(std::function<bool(HWND)> which, std::function<bool(HWND)> answer);
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;
    ~DialogAnswer();

    bool Answered() const { return answered_; }

private:
    static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD);
    void Look();

    std::function<bool(HWND)> which_;
    std::function<bool(HWND)> answer_;
    ULONGLONG deadline_;
    UINT_PTR timer_;
    bool answered_ = false;
};

// The text of a window, and of the first child of a class whose text is that (nothing when
// none is).
std::wstring TextOf(HWND window);
HWND ChildWithText(HWND parent, const wchar_t* className, const std::wstring& text);
// How many children of a class a window has.
int ChildrenOfClass(HWND parent, const wchar_t* className);
// Whether a window is an open popup menu's.
bool IsMenuWindow(HWND window);

// A key pressed and let go on a window, as the keyboard would send it.
void PressKey(HWND window, WPARAM key);

}  // namespace testing_support
