// The Windows window's additions over the installs the search finds in Steam's libraries: the
// context menu, opened by the mouse and the keyboard, switching installs, the picker and the
// music switch from it, the question before the first Save, and the status line's tooltip. The
// test program runs in a Wine prefix of its own (scripts/run_in_own_wine_prefix.sh): the cases
// set Steam's registry values there, and lay libraries out on its D: drive.
#include <gtest/gtest.h>
// The system's headers want windows.h first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "app/windows/form1.h"
#include "settings/game_folder_windows.h"
#include "settings/remembered_folder.h"
#include "settings/remembered_music.h"
#include "tests/support/dialog_answer_windows.h"
#include "tests/support/fake_steam_windows.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_bound.h"
#include "text/path_text.h"
#include "widgets/windows/wide_text.h"

namespace {

using testing_support::DialogAnswer;
using testing_support::FakeSteam;
using testing_support::ScriptedPrompts;
using testing_support::SteamRegistry;

constexpr const char* kFrench = "[OV3_INIT]\r\nLanguage=French\r\n";
constexpr const char* kGerman = "[OV3_INIT]\r\nLanguage=German\r\n";

// Steam's own folder on C:, as its registry value names it, and a library on D: that its
// libraryfolders.vdf lists; the home folder on C: beside them.
const std::string kSteam = "$C\\Steam";
const std::string kLibrary = "$D\\Library";
const std::string kHome = "$C\\Home";
const std::string kGame = "\\steamapps\\common\\Ostrevane";
// The folders as the search gives them: Steam's own as Steam writes its path, in lower case.
const std::string kSteamGame = "$C\\steam" + kGame;
const std::string kLibraryGame = kLibrary + kGame;
const std::string kOtherGame = kHome + "\\Games\\Ostrevane";
const std::string kSteamLabel =
    "Steam \u2014 French \u2014 \u2026\\steam\\steamapps\\common\\Ostrevane";
const std::string kLibraryLabel =
    "Steam \u2014 German \u2014 \u2026\\Library\\steamapps\\common\\Ostrevane";

std::string MoreLibrary(int copy) {
    return "$D\\L" + std::to_string(copy);
}
std::string MoreLabel(int copy) {
    return "Steam \u2014 French \u2014 \u2026\\L" + std::to_string(copy) +
           "\\steamapps\\common\\Ostrevane";
}

// The game in Steam's own folder (French) and in the library on D: (German), nothing under
// ProgramFiles. A case may leave Steam out, add libraries, remember a folder or keep the music
// off.
struct Libraries {
    bool steam = true;
    // More libraries on D:, listed after the first, each with the game in French; the first one
    // elsewhere than kLibrary.
    int more = 0;
    std::optional<std::string> library;
    // A game folder whose bin folder is remembered.
    std::optional<std::string> remembered;
    bool musicKeptOff = false;

    Libraries& None() {
        steam = false;
        return *this;
    }
    Libraries& More(int copies) {
        more = copies;
        return *this;
    }
    Libraries& LibraryAt(std::string folder) {
        library = std::move(folder);
        return *this;
    }
    Libraries& Remember(std::string game) {
        remembered = std::move(game);
        return *this;
    }
    Libraries& MusicKeptOff() {
        musicKeptOff = true;
        return *this;
    }
};

// Sets an environment variable for the life of the object, then gives it its value back.
class EnvironmentValue {
public:
    EnvironmentValue(const wchar_t* name, const std::wstring& value) : name_(name) {
        const wchar_t* before = ::_wgetenv(name);
        before_ = before != nullptr ? before : L"";
        ::_wputenv_s(name, value.c_str());
    }
    ~EnvironmentValue() { ::_wputenv_s(name_, before_.c_str()); }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const wchar_t* name_;
    std::wstring before_;
};

// The window started once the search has answered over the libraries laid out.
class StartedOnSteam {
public:
    explicit StartedOnSteam(const Libraries& libraries)
        : home_(L"USERPROFILE", steam_.Wide(kHome)),
          appData_(L"APPDATA", steam_.Wide(kHome + "\\AppData")),
          programFiles_(L"ProgramFiles", steam_.Wide("$C\\Programs")),
          form(prompts, [] {}) {
        steam_.Folder(kHome);
        steam_.Game(kOtherGame, kFrench);
        if (libraries.steam) {
            LayOut(libraries);
        }
        if (libraries.remembered) {
            settings::RememberGameFolder(settings::ToolSettingsFile(),
                                         Text(*libraries.remembered + "\\bin"));
        }
        if (libraries.musicKeptOff) {
            settings::RememberMusicOn(settings::ToolSettingsFile(), false);
        }
        SearchNow();
        form.ShowForm();
        form.PumpEvents();
    }

    // A path written with $C and $D, as the program's text; a path as the program's text,
    // written back so.
    std::string Text(const std::string& path) const { return steam_.Expanded(path); }
    std::string Described(const std::string& text) const {
        return steam_.Described(text::PathFromUtf8(text).value());
    }

    std::string Folder() const { return Described(form.Path_Text->Text()); }
    std::string Status() const { return form.Lang_label->Caption(); }
    std::string File(const std::string& game) const {
        return testing_support::ReadBytes(steam_.PathOf(game + "\\bin\\OV3Init.ini"));
    }
    std::optional<std::string> Remembered() const {
        const std::optional<std::string> stored =
            settings::StoredGameFolder(settings::ToolSettingsFile());
        return stored ? std::optional(Described(*stored)) : std::nullopt;
    }
    void Write(const std::string& game, const std::string& bytes) { steam_.Game(game, bytes); }

    // The menu's items as it would open now: the text (a digit or letter after & is the item's
    // key), a radio item marked "( )" or "(x)", a checked item "[x]", a separator "--".
    std::vector<std::string> MenuItems() {
        HMENU menu = form.ContextMenu().Handle();
        std::vector<std::string> items;
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            wchar_t text[512] = {};
            MENUITEMINFOW item{};
            item.cbSize = sizeof item;
            item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
            item.dwTypeData = text;
            item.cch = 512;
            ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
            const bool checked = (item.fState & MFS_CHECKED) != 0;
            if (item.fType & MFT_SEPARATOR) {
                items.push_back("--");
            } else if (item.fType & MFT_RADIOCHECK) {
                items.push_back((checked ? "(x) " : "( ) ") + widgets::Utf8Text(text));
            } else {
                items.push_back((checked ? "[x] " : "") + widgets::Utf8Text(text));
            }
        }
        return items;
    }

    // Opens the menu and, once it is shown, presses keys on it; whether it was shown.
    bool TakeFromMenu(const std::vector<WPARAM>& keys) {
        DialogAnswer answer(testing_support::IsMenuWindow, [&keys](HWND menu) {
            for (const WPARAM key : keys) {
                testing_support::PressKey(menu, key);
            }
            return true;
        });
        RECT window{};
        ::GetWindowRect(form.Handle(), &window);
        form.ShowContextMenu({window.left + 20, window.top + 150});
        return answer.Answered();
    }

    void Save() { ::SendMessageW(form.Command1, BM_CLICK, 0, 0); }

private:
    void LayOut(const Libraries& libraries) {
        SteamRegistry::SetText(HKEY_CURRENT_USER, SteamRegistry::kUserKey, L"SteamPath",
                               testing_support::AsSteamWritesIt(steam_.Wide(kSteam)));
        const std::string library = libraries.library.value_or(kLibrary);
        std::vector<std::string> listed = {kSteam, library};
        steam_.Game(kSteam + kGame, kFrench);
        steam_.Game(library + kGame, kGerman);
        for (int copy = 1; copy <= libraries.more; ++copy) {
            listed.push_back(MoreLibrary(copy));
            steam_.Game(MoreLibrary(copy) + kGame, kFrench);
        }
        steam_.File(kSteam + "\\steamapps\\libraryfolders.vdf",
                    testing_support::LibraryFolders(listed));
    }

    // The window's search, made now from this case's places; an answer an earlier window left
    // is taken first.
    static void SearchNow() {
        settings::DefaultGameFolder();
        std::promise<void> answered;
        settings::PrepareGameFolders({}, [&answered] { answered.set_value(); });
        answered.get_future().wait_for(testing_support::WaitBound());
    }

    FakeSteam steam_;
    const SteamRegistry registry_;
    const EnvironmentValue home_;
    const EnvironmentValue appData_;
    const EnvironmentValue programFiles_;

public:
    ScriptedPrompts prompts;
    Form1 form;
};

// The text of the tooltip a label of the window shows.
std::string ToolTipOf(const Form1& form, const widgets::StaticLabel& label) {
    HWND toolTip = ::FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
    while (toolTip != nullptr && ::GetWindow(toolTip, GW_OWNER) != form.Handle()) {
        toolTip = ::FindWindowExW(nullptr, toolTip, TOOLTIPS_CLASSW, nullptr);
    }
    if (toolTip == nullptr) {
        return "(no tooltip)";
    }
    wchar_t text[1024] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = ::GetParent(label.Handle());
    tool.uId = reinterpret_cast<UINT_PTR>(label.Handle());
    tool.lpszText = text;
    ::SendMessageW(toolTip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
    return widgets::Utf8Text(text);
}

// The status line's tooltip names the settings file the window is on.
void ExpectDescribes(const StartedOnSteam& started, const std::string& game, const char* name) {
    EXPECT_EQ(started.Described(ToolTipOf(started.form, *started.form.Lang_label)),
              game + "\\bin\\OV3Init.ini")
        << name;
}

// Every install found, the one the window is on checked (and the folder it is on first when it
// is none of them), then the picker and the music switch, checked unless it is off.
TEST(Form1WindowsMenu, ListsTheInstallsWithTheCurrentOneChecked) {
    const std::string choose = "&Choose another folder\u2026";
    const struct {
        const char* name;
        Libraries libraries;
        std::vector<std::string> items;
        std::string folder;
        std::string status;
    } cases[] = {
        {"nothing remembered",
         {},
         {"(x) &1 " + kSteamLabel, "( ) &2 " + kLibraryLabel, "--", choose, "[x] &Play music"},
         kSteamGame,
         "French"},
        {"the library's copy remembered",
         Libraries().Remember(kLibraryGame),
         {"( ) &1 " + kSteamLabel, "(x) &2 " + kLibraryLabel, "--", choose, "[x] &Play music"},
         kLibraryGame,
         "German"},
        // The folder remembered as another case spells it is the same install.
        {"Steam's copy remembered in capitals",
         Libraries().Remember("$C\\STEAM\\STEAMAPPS\\COMMON\\OSTREVANE"),
         {"(x) &1 " + kSteamLabel, "( ) &2 " + kLibraryLabel, "--", choose, "[x] &Play music"},
         "$C\\STEAM\\STEAMAPPS\\COMMON\\OSTREVANE",
         "French"},
        {"another folder remembered, the music kept off",
         Libraries().Remember(kOtherGame).MusicKeptOff(),
         {"(x) &1 This folder \u2014 French \u2014 ~\\Games\\Ostrevane", "( ) &2 " + kSteamLabel,
          "( ) &3 " + kLibraryLabel, "--", choose, "&Play music"},
         kOtherGame,
         "French"},
        // An ampersand of a name is shown as one, not taken for a key.
        {"a library named with an ampersand",
         Libraries().LibraryAt("$D\\R&D"),
         {"(x) &1 " + kSteamLabel,
          "( ) &2 Steam \u2014 German \u2014 \u2026\\R&&D\\steamapps\\common\\Ostrevane", "--",
          choose, "[x] &Play music"},
         kSteamGame,
         "French"},
        // No single key presses "10": the tenth install and those after it have no key.
        {"ten installs",
         Libraries().More(8),
         {"(x) &1 " + kSteamLabel, "( ) &2 " + kLibraryLabel, "( ) &3 " + MoreLabel(1),
          "( ) &4 " + MoreLabel(2), "( ) &5 " + MoreLabel(3), "( ) &6 " + MoreLabel(4),
          "( ) &7 " + MoreLabel(5), "( ) &8 " + MoreLabel(6), "( ) &9 " + MoreLabel(7),
          "( ) " + MoreLabel(8), "--", choose, "[x] &Play music"},
         kSteamGame,
         "French"},
        {"nothing found", Libraries().None(), {choose, "[x] &Play music"}, "", ""},
    };
    for (const auto& c : cases) {
        StartedOnSteam started(c.libraries);
        EXPECT_EQ(started.MenuItems(), c.items) << c.name;
        if (!c.folder.empty()) {
            EXPECT_EQ(started.Folder(), c.folder + "\\bin") << c.name;
            EXPECT_EQ(started.Status(), "Current Language : " + c.status) << c.name;
            ExpectDescribes(started, c.folder, c.name);
        }
    }
}

// Each item gives the language its own copy holds, read again each time the menu opens.
TEST(Form1WindowsMenu, EachInstallGivesTheLanguageItHolds) {
    StartedOnSteam started({});
    started.Write(kSteamGame, "[OV3_INIT]\r\nSound=1\r\n");
    started.Write(kLibraryGame, "[OV3_INIT]\r\nLanguage=Spanish\r\n");
    const std::vector<std::string> items = started.MenuItems();
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0],
              "(x) &1 Steam \u2014 no language \u2014 \u2026\\steam\\steamapps\\common\\Ostrevane");
    EXPECT_EQ(items[1],
              "( ) &2 Steam \u2014 Spanish \u2014 \u2026\\Library\\steamapps\\common\\Ostrevane");
}

// A right click on any control, the Menu key and Shift+F10 open the menu: at the pointer for a
// click, at the control with the focus for a key, whichever control that is.
TEST(Form1WindowsMenu, OpensFromTheMouseAndTheKeyboard) {
    const auto panel = [](const Form1& form) { return form.Picture2; };
    const auto save = [](const Form1& form) { return form.Command1; };
    const auto dropDown = [](const Form1& form) { return form.Lang_Combo->Handle(); };
    const auto picture = [](const Form1& form) { return form.Picture1->Handle(); };
    const struct {
        const char* name;
        HWND (*control)(const Form1&);
        UINT down;
        UINT up;
        WPARAM key;
        bool shift;
    } cases[] = {
        {"a right click on the panel", panel, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, false},
        {"a right click on Save", save, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, false},
        {"a right click on the picture", picture, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, false},
        {"the Menu key on Save", save, WM_KEYDOWN, WM_KEYUP, VK_APPS, false},
        {"the Menu key on the drop-down", dropDown, WM_KEYDOWN, WM_KEYUP, VK_APPS, false},
        {"Shift+F10 on the panel", panel, WM_SYSKEYDOWN, WM_SYSKEYUP, VK_F10, true},
        {"Shift+F10 on Save", save, WM_SYSKEYDOWN, WM_SYSKEYUP, VK_F10, true},
        {"Shift+F10 on the drop-down", dropDown, WM_SYSKEYDOWN, WM_SYSKEYUP, VK_F10, true},
        {"Shift+F10 on the picture", picture, WM_SYSKEYDOWN, WM_SYSKEYUP, VK_F10, true},
    };
    for (const auto& c : cases) {
        StartedOnSteam started(Libraries().None());
        HWND control = c.control(started.form);
        ::SetFocus(control);
        RECT place{};
        ::GetWindowRect(control, &place);
        const bool mouse = c.down == WM_RBUTTONDOWN;
        POINT expected{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        if (mouse) {
            expected = {5, 6};
            ::ClientToScreen(control, &expected);
        }
        RECT menuPlace{};
        DialogAnswer answer(testing_support::IsMenuWindow, [&menuPlace](HWND menu) {
            ::GetWindowRect(menu, &menuPlace);
            testing_support::PressKey(menu, VK_ESCAPE);
            return true;
        });
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = c.shift ? 0x80 : 0;
        ::SetKeyboardState(keys);
        const LPARAM at = mouse ? MAKELPARAM(5, 6) : 1;
        ::PostMessageW(control, c.down, c.key, at);
        ::PostMessageW(control, c.up, mouse ? 0 : c.key, mouse ? at : (1 | (3u << 30)));
        started.form.PumpEvents();
        keys[VK_SHIFT] = 0;
        ::SetKeyboardState(keys);
        EXPECT_TRUE(answer.Answered()) << c.name;
        EXPECT_EQ(menuPlace.left, expected.x) << c.name;
        EXPECT_EQ(menuPlace.top, expected.y) << c.name;
    }
}

// Taking an install from the menu moves the window to it at once: the status line is read from
// its file and names it, the folder is remembered, and Save writes there without asking.
TEST(Form1WindowsMenu, SwitchingReadsTheInstallAndRemembersIt) {
    StartedOnSteam started({});
    ASSERT_TRUE(started.TakeFromMenu({'2'}));
    EXPECT_EQ(started.Folder(), kLibraryGame + "\\bin");
    EXPECT_EQ(started.Status(), "Current Language : German");
    ExpectDescribes(started, kLibraryGame, "the library's copy");
    EXPECT_EQ(started.Remembered(), kLibraryGame + "\\bin");
    EXPECT_EQ(started.MenuItems()[1], "(x) &2 " + kLibraryLabel);

    // Down from no item selected, then Return, takes the first.
    ASSERT_TRUE(started.TakeFromMenu({VK_DOWN, VK_RETURN}));
    EXPECT_EQ(started.Status(), "Current Language : French");
    ExpectDescribes(started, kSteamGame, "Steam's copy");
    started.form.Lang_Combo->SetText("Italian");
    started.Save();
    EXPECT_EQ(started.prompts.Count("ChooseFromList"), 0u);
    EXPECT_EQ(started.File(kSteamGame), "[OV3_INIT]\r\nLanguage=Italian\r\n");
    EXPECT_EQ(started.File(kLibraryGame), kGerman);
    EXPECT_EQ(started.Remembered(), kSteamGame + "\\bin");
}

// "Choose another folder…" is the picker as Save opens it: a folder with the settings file is
// taken and remembered; a folder without it, then a cancel, leaves the window where it was.
TEST(Form1WindowsMenu, AnotherFolderThroughThePicker) {
    const struct {
        const char* name;
        std::vector<std::optional<std::string>> answers;
        std::string folder;
        std::size_t notFoundBoxes;
    } cases[] = {
        {"a game folder", {kOtherGame}, kOtherGame, 0},
        {"a wrong folder, then cancel", {kHome, std::nullopt}, kSteamGame, 1},
    };
    for (const auto& c : cases) {
        StartedOnSteam started({});
        for (const auto& answer : c.answers) {
            started.prompts.NextFolder(answer ? std::optional(started.Text(*answer))
                                              : std::nullopt);
        }
        ASSERT_TRUE(started.TakeFromMenu({'C'})) << c.name;
        EXPECT_EQ(started.prompts.Count("BrowseForFolder"), c.answers.size()) << c.name;
        EXPECT_EQ(started.prompts.Count("MsgBox"), c.notFoundBoxes) << c.name;
        EXPECT_EQ(started.Folder(), c.folder + "\\bin") << c.name;
        EXPECT_EQ(started.Status(), "Current Language : French") << c.name;
        ExpectDescribes(started, c.folder, c.name);
        EXPECT_EQ(started.Remembered(),
                  c.notFoundBoxes == 0 ? std::optional(c.folder + "\\bin") : std::nullopt)
            << c.name;
    }
}

// While what an item does runs (here the picker's wrong folder and its box), the folder dialog,
// which has no owner, leaves the window open to a right click: the menu opens no more.
TEST(Form1WindowsMenu, OpensNoMoreWhileItsCommandRuns) {
    StartedOnSteam started({});
    started.prompts.NextFolder(started.Text(kHome));
    bool menuShown = true;
    started.prompts.onMsgBox = [&](const ScriptedPrompts::Call&) {
        DialogAnswer answer(testing_support::IsMenuWindow, [](HWND menu) {
            testing_support::PressKey(menu, VK_ESCAPE);
            return true;
        });
        started.form.ShowContextMenu({100, 100});
        menuShown = answer.Answered();
    };
    ASSERT_TRUE(started.TakeFromMenu({'C'}));
    EXPECT_EQ(started.prompts.Count("MsgBox"), 1u);
    EXPECT_FALSE(menuShown);
    EXPECT_TRUE(started.TakeFromMenu({VK_ESCAPE})) << "the menu opens again afterwards";
}

// The music switch is kept for the next start, and shown as it is.
TEST(Form1WindowsMenu, MusicSwitchIsRemembered) {
    for (const bool keptOff : {false, true}) {
        StartedOnSteam started(keptOff ? Libraries().MusicKeptOff() : Libraries());
        const auto kept = [] { return settings::RememberedMusicOn(settings::ToolSettingsFile()); };
        EXPECT_EQ(started.form.MusicOn(), !keptOff);
        for (const bool on : {keptOff, !keptOff}) {
            ASSERT_TRUE(started.TakeFromMenu({'P'}));
            EXPECT_EQ(started.form.MusicOn(), on) << keptOff;
            EXPECT_EQ(kept(), on) << keptOff;
            EXPECT_EQ(started.MenuItems().back(), on ? "[x] &Play music" : "&Play music");
        }
    }
}

// With more than one install and nothing that chose among them, the first Save asks which one
// to write to, once; the answer is written to and remembered, a cancel writes nothing.
TEST(Form1WindowsMenu, FirstSaveAsksWhichInstallWhenSeveralAndNoneChosen) {
    const std::string italian = "[OV3_INIT]\r\nLanguage=Italian\r\n";
    const struct {
        const char* name;
        Libraries libraries;
        std::vector<std::optional<std::size_t>> choices;  // one per Save
        std::optional<std::string> picked;
        std::size_t lists;
        std::string writtenTo;  // "" for nowhere
        bool fromMenu = false;  // an install taken from the menu first
    } cases[] = {
        {"the library's copy chosen", {}, {1, 0}, std::nullopt, 1, kLibraryGame},
        {"another folder chosen", {}, {2}, kOtherGame, 1, kOtherGame},
        {"cancelled", {}, {std::nullopt}, std::nullopt, 1, ""},
        {"cancelled, then asked again", {}, {std::nullopt, 0}, std::nullopt, 2, kSteamGame},
        {"one remembered", Libraries().Remember(kLibraryGame), {0}, std::nullopt, 0, kLibraryGame},
        {"one taken from the menu", {}, {0}, std::nullopt, 0, kLibraryGame, true},
    };
    for (const auto& c : cases) {
        StartedOnSteam started(c.libraries);
        if (c.fromMenu) {
            ASSERT_TRUE(started.TakeFromMenu({'2'})) << c.name;
        }
        if (c.picked) {
            started.prompts.NextFolder(started.Text(*c.picked));
        }
        started.form.Lang_Combo->SetText("Italian");
        for (const auto& choice : c.choices) {
            started.prompts.NextChoice(choice);
            started.Save();
        }
        EXPECT_EQ(started.prompts.Count("ChooseFromList"), c.lists) << c.name;
        if (c.lists > 0) {
            EXPECT_EQ(started.prompts.Calls().front(),
                      (ScriptedPrompts::Call{"ChooseFromList",
                                             "The game is installed in more than one place. Which "
                                             "copy should take the language?",
                                             "Which copy of the game?", 0}))
                << c.name;
            EXPECT_EQ(started.prompts.LastChoices(),
                      (std::vector<std::string>{kSteamLabel, kLibraryLabel,
                                                "Choose another folder\u2026"}))
                << c.name;
        }
        const struct {
            std::string game;
            const char* before;
        } copies[] = {{kSteamGame, kFrench}, {kLibraryGame, kGerman}, {kOtherGame, kFrench}};
        for (const auto& copy : copies) {
            EXPECT_EQ(started.File(copy.game), copy.game == c.writtenTo ? italian : copy.before)
                << c.name << ": " << copy.game;
        }
        if (c.writtenTo.empty()) {
            EXPECT_EQ(started.prompts.Count("MsgBox"), 0u) << c.name;
            EXPECT_EQ(started.Status(), "Current Language : French") << c.name;
            EXPECT_EQ(started.Remembered(), std::nullopt) << c.name;
        } else {
            EXPECT_EQ(started.Status(), "Current Language : Italian") << c.name;
            EXPECT_EQ(started.Remembered(), c.writtenTo + "\\bin") << c.name;
        }
    }
}

}  // namespace
