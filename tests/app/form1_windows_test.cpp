// The Windows window as the user first sees it: layout, fonts, title, tab order and keys, the
// status line after start, the once-only Activate, and closing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "app/windows/form1.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/temp_dir.h"
#include "text/path_text.h"

namespace {

using testing_support::ScriptedPrompts;
using testing_support::TempDir;

// A started window over a programs folder that holds the game's settings file (or not).
class StartedForm {
public:
    explicit StartedForm(std::optional<std::string> settingsFile)
        : form(prompts, [this] { ++endings; }) {
        if (settingsFile) {
            programFiles.Write("Ostrevane/bin/OV3Init.ini", *settingsFile);
        }
        ::_wputenv_s(L"ProgramFiles", programFiles.Path().c_str());
        form.ShowForm();
        form.PumpEvents();
    }

    std::string Status() const { return form.Lang_label->Caption(); }
    std::string File() const {
        return testing_support::ReadBytes(programFiles.Path() / "Ostrevane/bin/OV3Init.ini");
    }

    TempDir programFiles;
    ScriptedPrompts prompts;
    int endings = 0;
    Form1 form;
};

RECT InWindow(HWND form, HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};  // x, y, w, h
}

bool HasStyle(HWND window, LONG_PTR style) {
    return (::GetWindowLongPtrW(window, GWL_STYLE) & style) == style;
}

LOGFONTW FontOf(HWND window) {
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font,
                 &font);
    return font;
}

// A key pressed and let go on the control with the focus, through the window's event pump.
void Key(Form1& form, WPARAM key) {
    HWND focus = ::GetFocus();
    ::PostMessageW(focus, WM_KEYDOWN, key, 1);
    ::PostMessageW(focus, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
    form.PumpEvents();
}

void HoldShift(bool held) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = held ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

TEST(Form1Windows, NothingExistsBeforeItIsShown) {
    ScriptedPrompts prompts;
    Form1 form(prompts, [] {});
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(form.Handle(), nullptr);
    EXPECT_EQ(form.Lang_label, nullptr);
}

// The first pumping after the window is shown raises Activate, not the showing itself.
TEST(Form1Windows, ActivateComesFromThePumpAfterShowing) {
    TempDir programFiles;
    programFiles.Write("Ostrevane/bin/OV3Init.ini", "[OV3_INIT]\r\nLanguage=German\r\n");
    ::_wputenv_s(L"ProgramFiles", programFiles.Path().c_str());
    ScriptedPrompts prompts;
    Form1 form(prompts, [] {});
    form.ShowForm();
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_TRUE(::IsWindowVisible(form.Handle()));
    EXPECT_FALSE(form.HasActivated());
    EXPECT_EQ(form.Lang_label->Caption(), "Current Language : Language not found");
    form.PumpEvents();
    EXPECT_TRUE(form.HasActivated());
    EXPECT_EQ(form.Lang_label->Caption(), "Current Language : German");
}

TEST(Form1Windows, WindowAsStored) {
    StartedForm started(std::nullopt);
    HWND form = started.form.Handle();
    wchar_t title[64] = {};
    ::GetWindowTextW(form, title, 64);
    EXPECT_STREQ(title, L"Ostrevane - Language Selector *Multi 5*");
    RECT client{};
    ::GetClientRect(form, &client);
    EXPECT_EQ(client.right, 328);
    EXPECT_EQ(client.bottom, 196);
    // A fixed single-line border with the close box and the window menu only.
    EXPECT_TRUE(HasStyle(form, WS_CAPTION | WS_SYSMENU));
    EXPECT_FALSE(HasStyle(form, WS_THICKFRAME));
    EXPECT_FALSE(HasStyle(form, WS_MAXIMIZEBOX));
    EXPECT_FALSE(HasStyle(form, WS_MINIMIZEBOX));
    EXPECT_EQ(::GetClassLongPtrW(form, GCLP_HBRBACKGROUND),
              reinterpret_cast<LONG_PTR>(::GetSysColorBrush(COLOR_BTNFACE)));
    // Centred on the screen's work area when first shown.
    RECT area{}, outer{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    ::GetWindowRect(form, &outer);
    EXPECT_LE(std::abs((outer.left + outer.right) - (area.left + area.right)), 2);
    EXPECT_LE(std::abs((outer.top + outer.bottom) - (area.top + area.bottom)), 2);
    // Maximising, minimising and sizing are refused, whichever way they are asked for.
    for (const WPARAM command : {SC_MAXIMIZE, SC_MINIMIZE, SC_SIZE}) {
        ::SendMessageW(form, WM_SYSCOMMAND, command, 0);
        RECT now{};
        ::GetWindowRect(form, &now);
        EXPECT_TRUE(::EqualRect(&now, &outer)) << command;
    }
}

TEST(Form1Windows, ControlsAsStored) {
    StartedForm started(std::nullopt);
    const Form1& f = started.form;
    HWND form = f.Handle();
    // Positions in the window; children of Picture2 sit inside its one-pixel border.
    const struct {
        const char* name;
        HWND control;
        RECT place;  // x, y, width, height
        bool tabStop;
    } controls[] = {
        {"Path_Text", f.Path_Text->Handle(), {16, 48, 257, 20}, false},
        {"Picture2", f.Picture2, {4, 104, 320, 88}, true},
        {"Command1", f.Command1, {239, 145, 80, 20}, true},
        {"Lang_Combo", f.Lang_Combo->Handle(), {89, 145, 140, 20}, true},
        {"Picture1", f.Picture1->Handle(), {4, 4, 320, 97}, true},
    };
    for (const auto& c : controls) {
        const RECT place = InWindow(form, c.control);
        EXPECT_TRUE(::EqualRect(&place, &c.place))
            << c.name << " at " << place.left << ", " << place.top << ", " << place.right << " x "
            << place.bottom;
        EXPECT_EQ(HasStyle(c.control, WS_TABSTOP), c.tabStop) << c.name;
    }
    // The stored widths are those of the captions in the window's font, 7 pixels a character;
    // the labels take no focus.
    const struct {
        const widgets::StaticLabel* label;
        POINT position;
        const char* caption;
        LONG width;
    } labels[] = {
        {f.Lang_label, {9, 121}, "Current Language : Language not found", 259},
        {f.Label2, {9, 149}, "Language :", 70},
        {f.Name_Label, {9, 177}, "Ostrevane 2013", 98},
    };
    for (const auto& l : labels) {
        const RECT place = InWindow(form, l.label->Handle());
        EXPECT_EQ(place.left, l.position.x) << l.caption;
        EXPECT_EQ(place.top, l.position.y) << l.caption;
        EXPECT_EQ(place.right, l.width) << l.caption;
        EXPECT_EQ(l.label->Caption(), l.caption);
        EXPECT_FALSE(HasStyle(l.label->Handle(), WS_TABSTOP)) << l.caption;
    }
    EXPECT_FALSE(::IsWindowEnabled(f.Name_Label->Handle())) << "the credit line is greyed";

    EXPECT_FALSE(::IsWindowVisible(f.Path_Text->Handle()));
    EXPECT_EQ(::GetWindowLongPtrW(f.Lang_Combo->Handle(), GWL_STYLE) & (3 | CBS_SORT),
              CBS_DROPDOWNLIST);
    const char* items[] = {"English", "German", "French", "Italian", "Spanish"};
    EXPECT_EQ(::SendMessageW(f.Lang_Combo->Handle(), CB_GETCOUNT, 0, 0), 5);
    for (int i = 0; i < 5; ++i) {
        wchar_t item[16] = {};
        ::SendMessageW(f.Lang_Combo->Handle(), CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(item));
        EXPECT_EQ(text::PathText(item), items[i]);
    }
    EXPECT_EQ(f.Lang_Combo->Text(), "English") << "set by Load";
    wchar_t caption[16] = {};
    ::GetWindowTextW(f.Command1, caption, 16);
    EXPECT_STREQ(caption, L"Save");
    EXPECT_EQ(::GetWindowLongPtrW(f.Command1, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON)
        << "not the default button";

    // Both picture areas have a flat one-pixel border; Picture2 has the button-face ground.
    for (HWND area : {f.Picture1->Handle(), f.Picture2}) {
        EXPECT_TRUE(HasStyle(area, WS_BORDER));
        EXPECT_EQ(::GetWindowLongPtrW(area, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    }
    EXPECT_EQ(::GetClassLongPtrW(f.Picture2, GCLP_HBRBACKGROUND),
              reinterpret_cast<LONG_PTR>(::GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(f.Picture1ScaleSize().width, 318);
    EXPECT_EQ(f.Picture1ScaleSize().height, 95);
    EXPECT_EQ(f.Picture1OuterSize().width, 320);
    EXPECT_EQ(f.Picture1OuterSize().height, 97);
    EXPECT_EQ(f.Picture1->Image().Pixel(0, 0), 0u);
    EXPECT_EQ(f.Picture1->Image().Pixel(317, 94), 0u);
}

// The window's font on the controls that have none of their own, and the two that have.
TEST(Form1Windows, Fonts) {
    StartedForm started(std::nullopt);
    const Form1& f = started.form;
    const struct {
        const char* name;
        HWND control;
        const wchar_t* face;
        LONG height;  // at 96 dots per inch
    } cases[] = {
        {"Form1", f.Handle(), L"Lucida Console", -12},
        {"Picture2", f.Picture2, L"Lucida Console", -12},
        {"Command1", f.Command1, L"Lucida Console", -12},
        {"Lang_Combo", f.Lang_Combo->Handle(), L"Lucida Console", -12},
        {"Lang_label", f.Lang_label->Handle(), L"Lucida Console", -12},
        {"Label2", f.Label2->Handle(), L"Lucida Console", -12},
        {"Name_Label", f.Name_Label->Handle(), L"Lucida Console", -12},
        {"Path_Text", f.Path_Text->Handle(), L"Tahoma", -11},
        {"Picture1", f.Picture1->Handle(), L"MS Sans Serif", -11},
    };
    for (const auto& c : cases) {
        const LOGFONTW font = FontOf(c.control);
        EXPECT_STREQ(font.lfFaceName, c.face) << c.name;
        EXPECT_EQ(font.lfHeight, c.height) << c.name;
        EXPECT_EQ(font.lfWeight, FW_NORMAL) << c.name;
        EXPECT_EQ(font.lfCharSet, ANSI_CHARSET) << c.name;
        EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut) << c.name;
    }
}

// Tab moves the focus from Picture1 to Picture2, Lang_Combo, Command1 and back; Shift+Tab the
// other way round.
TEST(Form1Windows, TabOrderStartsOnThePicture) {
    StartedForm started(std::nullopt);
    Form1& form = started.form;
    EXPECT_EQ(::GetFocus(), form.Picture1->Handle());
    const HWND forwards[] = {form.Picture2, form.Lang_Combo->Handle(), form.Command1,
                             form.Picture1->Handle()};
    for (HWND next : forwards) {
        Key(form, VK_TAB);
        EXPECT_EQ(::GetFocus(), next);
    }
    HoldShift(true);
    const HWND backwards[] = {form.Command1, form.Lang_Combo->Handle(), form.Picture2,
                              form.Picture1->Handle()};
    for (HWND next : backwards) {
        Key(form, VK_TAB);
        EXPECT_EQ(::GetFocus(), next);
    }
    HoldShift(false);
}

// The keyboard alone saves: Return and Space press Save once the Tab key has brought the focus
// to it, and Return on the control that has the focus at start does not.
TEST(Form1Windows, KeysPressTheFocusedSaveButton) {
    const struct {
        const char* name;
        int tabs;
        WPARAM key;
        bool saves;
    } cases[] = {
        {"Return on Save", 3, VK_RETURN, true},
        {"Space on Save", 3, VK_SPACE, true},
        {"Return on the picture", 0, VK_RETURN, false},
        {"Return on the drop-down", 2, VK_RETURN, false},
    };
    for (const auto& c : cases) {
        StartedForm started("[OV3_INIT]\r\nLanguage=German\r\n");
        Form1& form = started.form;
        for (int i = 0; i < c.tabs; ++i) {
            Key(form, VK_TAB);
        }
        form.Lang_Combo->SetText("Italian");
        Key(form, c.key);
        EXPECT_EQ(started.prompts.Count("MsgBox"), c.saves ? 1u : 0u) << c.name;
        EXPECT_EQ(started.Status(),
                  c.saves ? "Current Language : Italian" : "Current Language : German")
            << c.name;
    }
}

TEST(Form1Windows, StatusLineAfterStart) {
    const struct {
        const char* name;
        std::optional<std::string> file;
        std::string status;
    } cases[] = {
        {"German", "[OV3_INIT]\r\nLanguage=German\r\n", "Current Language : German"},
        {"missing file", std::nullopt, "Current Language : Language not found"},
        {"the not-found text", "[OV3_INIT]\r\nLanguage=Language not found\r\n",
         "Current Language : Language not found"},
        // Not UTF-8: the game's own code page.
        {"Windows-1252 value",
         "[OV3_INIT]\r\nLanguage=Fran\xE7"
         "ais\r\n",
         "Current Language : Fran\xC3\xA7"
         "ais"},
    };
    for (const auto& c : cases) {
        StartedForm started(c.file);
        EXPECT_TRUE(started.form.HasActivated()) << c.name;
        EXPECT_EQ(started.Status(), c.status) << c.name;
        EXPECT_EQ(started.form.Lang_Combo->Text(), "English") << c.name;
        EXPECT_EQ(started.form.Path_Text->Text(),
                  text::PathText(started.programFiles.Path()) + "\\Ostrevane\\bin");
    }
}

// Coming back to the window (from another program or a box) neither reads the file again nor
// restarts anything, and gives the focus back to the control that had it.
TEST(Form1Windows, ActivateRunsOncePerRun) {
    StartedForm started("[OV3_INIT]\r\nLanguage=German\r\n");
    Form1& form = started.form;
    started.programFiles.Write("Ostrevane/bin/OV3Init.ini", "[OV3_INIT]\r\nLanguage=French\r\n");
    ::SetFocus(form.Lang_Combo->Handle());
    ::SendMessageW(form.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    ::SetFocus(nullptr);
    ::SendMessageW(form.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    form.PumpEvents();
    EXPECT_EQ(started.Status(), "Current Language : German");
    EXPECT_EQ(::GetFocus(), form.Lang_Combo->Handle());
}

TEST(Form1Windows, SaveButtonRunsTheSaveCommand) {
    StartedForm started("[OV3_INIT]\r\nLanguage=German\r\n");
    started.form.Lang_Combo->SetText("Italian");
    ::SendMessageW(started.form.Command1, BM_CLICK, 0, 0);
    EXPECT_EQ(started.prompts.Calls(),
              (std::vector<ScriptedPrompts::Call>{{"MsgBox", "Sucess!", "Sucess!!!", 64}}));
    EXPECT_EQ(started.Status(), "Current Language : Italian");
    EXPECT_EQ(started.File(), "[OV3_INIT]\r\nLanguage=Italian\r\n");
}

// Closing is never refused, and ends the process without touching the settings file.
TEST(Form1Windows, ClosingEndsTheProcess) {
    const std::string file = "[OV3_INIT]\r\nLanguage=German\r\n";
    StartedForm started(file);
    started.form.Lang_Combo->SetText("Spanish");
    ::SendMessageW(started.form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(started.endings, 1);
    EXPECT_EQ(started.File(), file);
}

}  // namespace
