#include "app/windows/form1_layout.h"

#include "settings/languages.h"
#include "widgets/windows/panel.h"

namespace form1_layout {
namespace {

// A control's place from its stored left, top, width and height, in twips.
RECT Place(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(left) + Px(width), Px(top) + Px(height)};
}

HWND Button(HWND parent, const wchar_t* caption, const RECT& rect, HFONT font) {
    HWND button =
        ::CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                          parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return button;
}

}  // namespace

int Px(int twips) {
    HDC screen = ::GetDC(nullptr);
    const int dotsPerInch = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return ::MulDiv(twips, dotsPerInch, 1440);
}

SIZE WindowSize() {
    RECT outer{0, 0, Px(kClientWidth), Px(kClientHeight)};
    ::AdjustWindowRectEx(&outer, kWindowStyle, FALSE, 0);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

Controls Create(HWND form, const Fonts& fonts) {
    Controls c;
    // Hidden: it holds the game folder's text, which no one sees.
    c.Path_Text = std::make_unique<widgets::EditField>(form, Place(240, 720, 3855, 300), 0);
    widgets::SetFont(c.Path_Text->Handle(), fonts.pathText);

    // Children of a bordered picture area are placed inside its border, in its client area.
    c.Picture2 = widgets::CreatePanel(form, Place(60, 1560, 4800, 1320), WS_VISIBLE | WS_TABSTOP);
    widgets::SetFont(c.Picture2, fonts.window);
    // Neither the default nor the cancel button: Return presses it only while it has the focus.
    c.Command1 = Button(c.Picture2, L"Save", Place(3510, 600, 1200, 300), fonts.window.Get());
    c.Lang_Combo = std::make_unique<widgets::ComboList>(
        c.Picture2, Place(1260, 600, 2100, 300), static_cast<int>(settings::kLanguages.size()),
        fonts.window.Get());
    for (const std::string_view language : settings::kLanguages) {
        c.Lang_Combo->AddItem(language);
    }
    c.Name_Label = std::make_unique<widgets::StaticLabel>(c.Picture2, Px(60), Px(1080),
                                                          fonts.window.Get(), "Ostrevane 2013");
    ::EnableWindow(c.Name_Label->Handle(), FALSE);
    c.Label2 = std::make_unique<widgets::StaticLabel>(c.Picture2, Px(60), Px(660),
                                                      fonts.window.Get(), "Language :");
    c.Lang_label = std::make_unique<widgets::StaticLabel>(
        c.Picture2, Px(60), Px(240), fonts.window.Get(), "Current Language : Language not found");

    c.Picture1 = std::make_unique<widgets::PictureBox>(
        form, Place(60, 60, 4800, 1455), ::GetSysColor(COLOR_WINDOWTEXT), WS_VISIBLE | WS_TABSTOP);
    widgets::SetFont(c.Picture1->Handle(), fonts.picture1);
    return c;
}

}  // namespace form1_layout
