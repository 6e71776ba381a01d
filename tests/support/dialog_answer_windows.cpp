/*
 * Answers modal windows from within the message loop they run, by way of a 10 ms thread timer. The
 * timer callback gets no pointer to its object, so it goes through a file-wide one that the
 * constructor sets and the destructor clears. Each tick lists the thread's windows afresh and
 * hands the first visible match to the answer. The thread that builds the object must therefore be
 * the one that runs the modal loop.
 */
#include "tests/support/dialog_answer_windows.h"

#include <utility>
#include <vector>

#include "tests/support/wait_bound.h"
#include "widgets/windows/wide_text.h"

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

// Takes in descendants at every depth, since EnumChildWindows goes down into child windows, so the
// lookups below also find nested controls.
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

DialogAnswer::DialogAnswer(std::wstring title, std::function<bool(HWND)> answer)
    : DialogAnswer([title = std::move(title)](HWND window) { return TextOf(window) == title; },
                   std::move(answer)) {}

DialogAnswer::DialogAnswer(std::function<bool(HWND)> which, std::function<bool(HWND)> answer)
    : which_(std::move(which)),
      answer_(std::move(answer)),
      deadline_(::GetTickCount64() + static_cast<ULONGLONG>(WaitBound().count())),
      timer_(::SetTimer(nullptr, 0, 10, &DialogAnswer::Poll)) {
    waiting = this;
}

DialogAnswer::~DialogAnswer() {
    ::KillTimer(nullptr, timer_);
    // KillTimer leaves a tick that is already queued in place; the null check in Poll makes such a
    // late one harmless.
    waiting = nullptr;
}

void CALLBACK DialogAnswer::Poll(HWND, UINT, UINT_PTR, DWORD) {
    if (waiting != nullptr) {
        waiting->Look();
    }
}

void DialogAnswer::Look() {
    if (answered_) {
        return;
    }
    for (HWND window : ThreadWindows()) {
        if (::IsWindowVisible(window) && which_(window)) {
            answered_ = answer_(window);
            return;
        }
    }
    if (::GetTickCount64() > deadline_) {
        ::EndMenu();
        for (HWND window : ThreadWindows()) {
            ::PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }
}

std::wstring TextOf(HWND window) {
    return widgets::WideWindowText(window);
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

bool IsMenuWindow(HWND window) {
    return ClassOf(window) == L"#32768";
}

// Posted, so the window sees the key once its loop runs. Bits 30 and 31 mark a key that was down
// and is now released, as WM_KEYUP carries them.
void PressKey(HWND window, WPARAM key) {
    ::PostMessageW(window, WM_KEYDOWN, key, 1);
    ::PostMessageW(window, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

}  // namespace testing_support
