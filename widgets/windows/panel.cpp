/*
 * Makes child windows that stand between a parent and the controls placed on them. PanelProc sends
 * the controls' notifications up to the parent and answers for the colours of static controls
 * itself. The only state, the font, lives in the window's extra bytes, so a panel needs no C++
 * object.
 */
#include "widgets/windows/panel.h"

#include "widgets/windows/static_label.h"

namespace widgets {
namespace {

constexpr const wchar_t* kClassName = L"OstrevanePanel";
// The window's extra bytes hold the font set on it.
constexpr int kFontSlot = 0;

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
            // The parent's answer is returned too, since some WM_NOTIFY senders act on it.
            return ::SendMessageW(::GetParent(panel), message, wParam, lParam);
        case WM_CTLCOLORSTATIC:
            return TransparentStatic(reinterpret_cast<HDC>(wParam));
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            ::SetFocus(panel);
            return 0;
        // The default procedure doesn't keep a font, so without this pair of cases WM_GETFONT
        // would answer null.
        case WM_SETFONT:
            ::SetWindowLongPtrW(panel, kFontSlot, static_cast<LONG_PTR>(wParam));
            return 0;
        case WM_GETFONT:
            return ::GetWindowLongPtrW(panel, kFontSlot);
        default:
            return ::DefWindowProcW(panel, message, wParam, lParam);
    }
}

ATOM RegisterPanelClass() {
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof kind;
    kind.lpfnWndProc = PanelProc;
    // Room for one handle; the system clears it, so the font is null until one is set.
    kind.cbWndExtra = sizeof(LONG_PTR);
    kind.hInstance = ::GetModuleHandleW(nullptr);
    kind.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    kind.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    kind.lpszClassName = kClassName;
    return ::RegisterClassExW(&kind);
}

}  // namespace

HWND CreatePanel(HWND parent, const RECT& rect, DWORD style) {
    // Registers the class on the first call only, as registering the same name again would fail.
    static const ATOM registered = RegisterPanelClass();
    (void)registered;
    return ::CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_BORDER | style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

}  // namespace widgets
