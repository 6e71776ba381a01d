// The Windows controls the window is built from, in a shown window.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>

#include "tests/widgets/windows_test_window.h"
#include "widgets/windows/combo_list.h"
#include "widgets/windows/edit_field.h"
#include "widgets/windows/gdi_font.h"
#include "widgets/windows/panel.h"
#include "widgets/windows/picture_box.h"
#include "widgets/windows/static_label.h"
#include "win32/device_context_windows.h"

namespace {

using testing_support::DispatchPending;
using testing_support::TestWindow;

SIZE TextSize(HWND control, const std::wstring& text) {
    HDC dc = ::GetDC(control);
    HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    size.cy = metrics.tmHeight;
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    return size;
}

SIZE WindowSize(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

COLORREF ScreenPixel(HWND window, int x, int y) {
    HDC dc = ::GetDC(window);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

// The path field gives back the UTF-8 it was given, though the control holds UTF-16.
TEST(WindowsControls, EditFieldKeepsUtf8Texts) {
    const TestWindow window;
    widgets::EditField field(window.Handle(), {16, 48, 273, 68}, 0);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"plain", "C:\\Program Files\\Ostrevane\\bin"},
        {"accented", "C:\\Jeux\\\xc3\x89t\xc3\xa9\\Ostrevane\\bin"},
        {"beyond the basic plane", "D:\\\xf0\x9f\x8e\xae\\Ostrevane\\bin"},
        {"empty", ""},
        {"past an edit control's usual limit", "C:\\" + std::string(40000, 'a') + "\\bin"},
    };
    for (const auto& c : cases) {
        field.SetText(c.text);
        EXPECT_EQ(field.Text(), c.text) << c.name;
    }
}

// A label is as wide as its caption and as high as a line of its font, also as the caption
// grows and shrinks; an ampersand is shown, not taken as a mnemonic.
TEST(WindowsControls, LabelTakesTheSizeOfItsCaption) {
    const TestWindow window;
    const widgets::GdiFont font(L"Lucida Console", 9, ANSI_CHARSET, FIXED_PITCH | FF_MODERN);
    widgets::StaticLabel label(window.Handle(), 4, 16, font.Get(), "Language :");
    EXPECT_NE(::GetWindowLongPtrW(label.Handle(), GWL_STYLE) & SS_NOPREFIX, 0);
    for (const char* caption : {"Current Language : Language not found",
                                "Current Language : German", "Rock & Roll", ""}) {
        label.SetCaption(caption);
        EXPECT_EQ(label.Caption(), caption);
        const SIZE expected =
            TextSize(label.Handle(), std::wstring(caption, caption + std::strlen(caption)));
        const SIZE size = WindowSize(label.Handle());
        EXPECT_EQ(size.cx, expected.cx) << caption;
        EXPECT_EQ(size.cy, expected.cy) << caption;
    }
}

// A transparent label draws no ground: where a longer caption was, its parent's ground shows
// again once the caption is shorter.
TEST(WindowsControls, ShorterCaptionLeavesNoTrace) {
    const TestWindow window;
    const widgets::GdiFont font(L"Lucida Console", 9, ANSI_CHARSET, FIXED_PITCH | FF_MODERN);
    HWND panel = widgets::CreatePanel(window.Handle(), {4, 4, 324, 92}, WS_VISIBLE);
    widgets::StaticLabel label(panel, 4, 16, font.Get(), std::string(30, 'M'));
    DispatchPending();
    const SIZE longer = WindowSize(label.Handle());
    const COLORREF ground = ::GetSysColor(COLOR_BTNFACE);
    // Somewhere in the long caption's last letters the text colour shows.
    bool inked = false;
    for (int x = longer.cx - 8; x < longer.cx; ++x) {
        for (int y = 16; y < 16 + longer.cy; ++y) {
            inked = inked || ScreenPixel(panel, 4 + x, y) != ground;
        }
    }
    ASSERT_TRUE(inked);
    label.SetCaption("M");
    DispatchPending();
    for (int x = longer.cx - 8; x < longer.cx; ++x) {
        for (int y = 16; y < 16 + longer.cy; ++y) {
            ASSERT_EQ(ScreenPixel(panel, 4 + x, y), ground) << x << ", " << y;
        }
    }
}

TEST(WindowsControls, DropDownSelectsOnlyAnItemOfExactlyThatText) {
    const TestWindow window;
    const widgets::GdiFont font(L"Lucida Console", 9, ANSI_CHARSET, FIXED_PITCH | FF_MODERN);
    widgets::ComboList list(window.Handle(), {84, 40, 224, 60}, 5, font.Get());
    for (const char* item : {"English", "German", "French", "Italian", "Spanish"}) {
        list.AddItem(item);
    }
    EXPECT_EQ(list.Text(), "") << "nothing is selected as made";
    const struct {
        const char* set;
        const char* shown;
    } cases[] = {{"German", "German"},   {"Spanish", "Spanish"}, {"german", ""},
                 {"English", "English"}, {"Klingon", ""},        {"", ""}};
    for (const auto& c : cases) {
        list.SetText(c.set);
        EXPECT_EQ(list.Text(), c.shown) << c.set;
    }
    // The items keep the order they were added in.
    wchar_t third[16] = {};
    ::SendMessageW(list.Handle(), CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(third));
    EXPECT_STREQ(third, L"French");
    EXPECT_EQ(::GetWindowLongPtrW(list.Handle(), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    // Its selection field is as high as asked; the open list shows every item.
    EXPECT_EQ(WindowSize(list.Handle()).cy, 20);
    // (The system gives the open list's place alone, or with the field.)
    RECT dropped{};
    ::SendMessageW(list.Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    const LRESULT itemHeight = ::SendMessageW(list.Handle(), CB_GETITEMHEIGHT, 0, 0);
    EXPECT_GE(dropped.bottom - dropped.top, 5 * itemHeight);
}

// Picture1's persistent image: its drawing area inside the border, filled when made; a pixel
// set through its device context shows on screen from the next refresh on, and the image paints
// the area again when it is uncovered.
TEST(WindowsControls, PictureBoxKeepsAPersistentImage) {
    const TestWindow window;
    widgets::PictureBox box(window.Handle(), {4, 4, 324, 101}, RGB(0, 0, 0), WS_VISIBLE);
    EXPECT_EQ(box.ScaleSize().cx, 318);
    EXPECT_EQ(box.ScaleSize().cy, 95);
    EXPECT_EQ(box.OuterSize().cx, 320);
    EXPECT_EQ(box.OuterSize().cy, 97);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{317, 94}, std::pair{159, 48}}) {
        EXPECT_EQ(box.Image().Pixel(x, y), 0u) << x << ", " << y;
    }
    DispatchPending();

    win32::SetPixelV(box.hDC(), 10, 20, RGB(255, 255, 255));
    win32::SetPixelV(box.hDC(), 318, 20, RGB(255, 255, 255));  // outside: not set
    EXPECT_EQ(box.Image().Pixel(10, 20), 0xFFFFFFu);
    box.Refresh();
    EXPECT_EQ(ScreenPixel(box.Handle(), 10, 20), RGB(255, 255, 255));

    win32::SetPixelV(box.hDC(), 30, 40, RGB(0, 128, 255));
    EXPECT_EQ(ScreenPixel(box.Handle(), 30, 40), RGB(0, 0, 0)) << "shown before a refresh";
    ::InvalidateRect(box.Handle(), nullptr, TRUE);
    ::UpdateWindow(box.Handle());
    EXPECT_EQ(ScreenPixel(box.Handle(), 30, 40), RGB(0, 128, 255));
    EXPECT_EQ(ScreenPixel(box.Handle(), 10, 20), RGB(255, 255, 255));
}

// The picture areas take the focus when clicked, as controls that take keys do.
TEST(WindowsControls, PictureAreasTakeTheFocusWhenClicked) {
    const TestWindow window;
    widgets::PictureBox box(window.Handle(), {4, 4, 324, 101}, RGB(0, 0, 0), WS_VISIBLE);
    HWND panel = widgets::CreatePanel(window.Handle(), {4, 104, 324, 192}, WS_VISIBLE);
    for (HWND area : {box.Handle(), panel, box.Handle()}) {
        ::SendMessageW(area, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        EXPECT_EQ(::GetFocus(), area);
    }
}

// A button's click on the panel reaches the window that holds the panel.
TEST(WindowsControls, PanelPassesItsControlsNotificationsOn) {
    static HWND clicked = nullptr;
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof kind;
    kind.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            clicked = reinterpret_cast<HWND>(lParam);
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    };
    kind.hInstance = ::GetModuleHandleW(nullptr);
    kind.lpszClassName = L"OstrevaneClickRecorder";
    ::RegisterClassExW(&kind);
    HWND holder = ::CreateWindowExW(0, kind.lpszClassName, L"", WS_OVERLAPPED | WS_VISIBLE, 0, 0,
                                    400, 300, nullptr, nullptr, kind.hInstance, nullptr);
    HWND panel = widgets::CreatePanel(holder, {4, 104, 324, 192}, WS_VISIBLE);
    HWND button = ::CreateWindowExW(0, L"BUTTON", L"Save", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                    234, 40, 80, 20, panel, nullptr, kind.hInstance, nullptr);
    ::SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(clicked, button);
    ::DestroyWindow(holder);
}

}  // namespace
