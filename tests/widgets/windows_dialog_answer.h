#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace testing_support {

// Runs answer once on the first shown window of this thread titled title: from a timer, which
// the modal loop of the box or dialog that a call opens runs while the call waits. Past the
// suite's wait bound without such a window, closes every window of the thread so that the call
// returns, and says so through Answered().
class DialogAnswer {
public:
    DialogAnswer(std::wstring title, std::function<void(HWND)> answer);
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;
    ~DialogAnswer();

    bool Answered() const { return answered_; }

private:
    static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD);
    void Look();

    std::wstring title_;
    std::function<void(HWND)> answer_;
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

// A key pressed and let go on a window, as the keyboard would send it.
void PressKey(HWND window, WPARAM key);

}  // namespace testing_support
