/*
 * Answers a modal box or dialog from inside its own message loop, while the call that opened it is
 * still blocked. Constructing a DialogAnswer stores it in waiting and starts a timer with no
 * window; the loop dispatches that timer to Poll, and Look hands the window it finds to the
 * answer. The free functions let an answer read the window and post keys to it. The object must
 * exist before the blocking call, and two must not overlap, since they share one pointer.
 */
#include "tests/widgets/windows_dialog_answer.h"

#include <utility>
#include <vector>

#include "tests/support/wait_bound.h"

namespace testing_support {
namespace {

// The answer the timer looks for; one at a time.
DialogAnswer* waiting = nullptr;

std::vector<HWND> ThreadWindows() {
    std::vector<HWND> windows;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// EnumChildWindows also descends into the children's own children, so lookups and counts cover
// nested controls.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

}  // namespace

DialogAnswer::DialogAnswer(std::wstring title, std::function<void(HWND)> answer)
    : title_(std::move(title)),
      answer_(std::move(answer)),
      deadline_(::GetTickCount64() + static_cast<ULONGLONG>(WaitBound().count())),
      timer_(::SetTimer(nullptr, 0, 10, &DialogAnswer::Poll)) {
    waiting = this;
}

DialogAnswer::~DialogAnswer() {
    ::KillTimer(nullptr, timer_);
    waiting = nullptr;
}

void CALLBACK DialogAnswer::Poll(HWND, UINT, UINT_PTR, DWORD) {
    // KillTimer leaves a timer message that is already queued, so Poll can still run after the
    // destructor.
    if (waiting != nullptr) {
        waiting->Look();
    }
}

void DialogAnswer::Look() {
    if (answered_) {
        return;
    }
    for (HWND window : ThreadWindows()) {
        if (::IsWindowVisible(window) && TextOf(window) == title_) {
            // Set before the answer runs: an answer that lets messages through could let the timer
            // in again and be run twice.
            answered_ = true;
            answer_(window);
            return;
        }
    }
    if (::GetTickCount64() > deadline_) {
        for (HWND window : ThreadWindows()) {
            ::PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }
}

std::wstring TextOf(HWND window) {
    // One more for the terminating null, which the resize drops: "OK" has length 2, gets 3
    // characters and ends with 2.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

HWND ChildWithText(HWND parent, const wchar_t* className, const std::wstring& text) {
    for (HWND child : Children(parent)) {
        if (ClassOf(child) == className && TextOf(child) == text) {
            return child;
        }
    }
    return nullptr;
}

int ChildrenOfClass(HWND parent, const wchar_t* className) {
    int count = 0;
    for (HWND child : Children(parent)) {
        count += ClassOf(child) == className ? 1 : 0;
    }
    return count;
}

// Posted, so that the dialog's own loop takes the keys from the queue. Bits 30 and 31 mark the
// second message as a release of a key that was down.
void PressKey(HWND window, WPARAM key) {
    ::PostMessageW(window, WM_KEYDOWN, key, 1);
    ::PostMessageW(window, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

}  // namespace testing_support
