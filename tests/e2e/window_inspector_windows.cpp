// window_inspector.exe <title> | --class <class>: what a Windows program's top-level window titled
// <title> (or the first shown of a window class: "#32768" for a popup menu, "tooltips_class32"
// for a tooltip, whose text is the tip's) shows, as another program on the same desktop sees it,
// for the end-to-end tests to read: its frame, client area, styles and focus, and each of its
// controls (class, text, place in the window's client area, styles, a list's items and
// selection), as one JSON object on standard output. Exits with 1 when no such window is shown.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "widgets/windows/wide_text.h"

namespace {

std::string Quoted(const std::wstring& text) {
    std::string quoted = "\"";
    for (const char c : widgets::Utf8Text(text)) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string Rect(const RECT& r) {
    return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right - r.left) + ", " + std::to_string(r.bottom - r.top) + "]";
}

// A window's text, asked of the window itself, whichever process it belongs to.
std::wstring TextOf(HWND window) {
    std::wstring text(4096, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                          SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    ::GetClassNameW(window, name, 128);
    return name;
}

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
    return static_cast<LRESULT>(result);
}

// The items of a drop-down or list box, asked with its own messages, and the one selected.
std::string ListItems(HWND list, UINT countMessage, UINT textMessage, UINT selectedMessage) {
    std::string items = "[";
    const LRESULT count = Ask(list, countMessage);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring item(256, L'\0');
        const LRESULT length =
            Ask(list, textMessage, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
        item.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        items += (i > 0 ? ", " : "") + Quoted(item);
    }
    return items + "], \"selected\": " + std::to_string(Ask(list, selectedMessage));
}

std::string ComboItems(HWND combo) {
    return ListItems(combo, CB_GETCOUNT, CB_GETLBTEXT, CB_GETCURSEL) +
           ", \"dropped\": " + (Ask(combo, CB_GETDROPPEDSTATE) ? "true" : "false");
}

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

std::string Control(HWND top, HWND control) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&place), 2);
    const auto style = static_cast<unsigned long>(::GetWindowLongPtrW(control, GWL_STYLE));
    const std::wstring kind = ClassOf(control);
    std::string json = "{\"class\": " + Quoted(kind) + ", \"text\": " + Quoted(TextOf(control)) +
                       ", \"rect\": " + Rect(place) + ", \"style\": " + std::to_string(style) +
                       ", \"visible\": " + (::IsWindowVisible(control) ? "true" : "false") +
                       ", \"enabled\": " + (::IsWindowEnabled(control) ? "true" : "false");
    if (::lstrcmpiW(kind.c_str(), L"ComboBox") == 0) {
        json += ", \"items\": " + ComboItems(control);
    }
    if (::lstrcmpiW(kind.c_str(), L"ListBox") == 0) {
        json += ", \"items\": " + ListItems(control, LB_GETCOUNT, LB_GETTEXT, LB_GETCURSEL);
    }
    return json + "}";
}

std::string Describe(HWND top) {
    RECT outer{}, client{}, area{};
    ::GetWindowRect(top, &outer);
    ::GetClientRect(top, &client);
    ::MapWindowPoints(top, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(top, nullptr), &thread);
    const std::vector<HWND> children = Children(top);
    int focus = -1;
    std::string controls;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] == thread.hwndFocus) {
            focus = static_cast<int>(i);
        }
        controls += (i > 0 ? ",\n  " : "") + Control(top, children[i]);
    }
    const auto style = static_cast<unsigned long>(::GetWindowLongPtrW(top, GWL_STYLE));
    const auto owner = ::GetWindow(top, GW_OWNER);
    return "{\"class\": " + Quoted(ClassOf(top)) + ", \"title\": " + Quoted(TextOf(top)) +
           ", \"style\": " + std::to_string(style) + ", \"window\": " + Rect(outer) +
           ", \"client\": " + Rect(client) + ", \"workarea\": " + Rect(area) +
           ", \"owned\": " + (owner != nullptr ? "true" : "false") +
           ", \"enabled\": " + (::IsWindowEnabled(top) ? "true" : "false") +
           ", \"active\": " + (thread.hwndActive == top ? "true" : "false") +
           ", \"focus\": " + std::to_string(focus) + ",\n \"children\": [\n  " + controls + "]}\n";
}

}  // namespace

// The first shown top-level window of a class, or titled so.
HWND ShownWindow(const wchar_t* kind, const wchar_t* title) {
    for (HWND top = ::FindWindowExW(nullptr, nullptr, kind, title); top != nullptr;
         top = ::FindWindowExW(nullptr, top, kind, title)) {
        if (::IsWindowVisible(top)) {
            return top;
        }
    }
    return nullptr;
}

int wmain(int argc, wchar_t** argv) {
    const bool byClass = argc == 3 && std::wstring(argv[1]) == L"--class";
    if (argc != 2 && !byClass) {
        std::fputs("usage: window_inspector.exe <title> | --class <class>\n", stderr);
        return 2;
    }
    HWND top = byClass ? ShownWindow(argv[2], nullptr) : ShownWindow(nullptr, argv[1]);
    if (top == nullptr) {
        return 1;
    }
    const std::string json = Describe(top);
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}
