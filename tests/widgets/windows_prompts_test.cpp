// The system's boxes and dialogs the user sees, answered while they are open.
#include <gtest/gtest.h>
// The system's headers want windows.h first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
// clang-format on

#include <filesystem>

#include "tests/support/dialog_answer_windows.h"
#include "tests/support/temp_dir.h"
#include "tests/widgets/windows_test_window.h"
#include "widgets/windows/user_prompts.h"
#include "widgets/windows/wide_text.h"

namespace {

using testing_support::ChildrenOfClass;
using testing_support::ChildWithText;
using testing_support::DialogAnswer;
using testing_support::PressKey;
using testing_support::TestWindow;

// Message boxes: the text and title given, the style's icon, one OK button, modal to the window
// the prompts were given; Return closes them.
TEST(WindowsUserPrompts, MessageBoxesAreModalWithTheirIconAndOneOkButton) {
    const TestWindow window;
    // The prompts get their owner through this callback, which holds window by reference, so
    // window is declared first and outlives them.
    widgets::WindowsUserPrompts prompts([&window] { return window.Handle(); });
    const struct {
        // The style is passed to MsgBox as it is; 48 has to bring up the exclamation icon and 64
        // the information icon.
        int style;
        LPCWSTR icon;
    } cases[] = {{48, IDI_EXCLAMATION}, {64, IDI_INFORMATION}};
    for (const auto& c : cases) {
        // The box exists only while MsgBox runs, so the answer notes what it sees here and the
        // checks follow once the call is back. Each flag starts at the failing value.
        bool text = false, oneButton = false, owned = false, ownerDisabled = false;
        HICON icon = nullptr;
        // Made before MsgBox, which does not return until the box is closed. Title and text differ
        // in their exclamation marks, so a box with the two swapped fails the test.
        DialogAnswer answer(L"Sucess!!!", [&](HWND box) {
            text = ChildWithText(box, L"Static", L"Sucess!") != nullptr;
            // The count rules out a second button beside OK, and the lookup rules out a single
            // button with another caption.
            oneButton = ChildrenOfClass(box, L"Button") == 1 &&
                        ChildWithText(box, L"Button", L"OK") != nullptr;
            owned = ::GetWindow(box, GW_OWNER) == window.Handle();
            ownerDisabled = !::IsWindowEnabled(window.Handle());
            // The icon's control is found by asking each child for an icon; those that return none
            // are passed over, so neither its position nor its identifier matters.
            for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
                 child = ::GetWindow(child, GW_HWNDNEXT)) {
                if (HICON shown =
                        reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0))) {
                    icon = shown;
                }
            }
            // The key is only queued here, so the box is still whole until this callback has
            // returned to its loop.
            PressKey(::GetFocus(), VK_RETURN);
            return true;
        });
        prompts.MsgBox("Sucess!", "Sucess!!!", c.style);
        ASSERT_TRUE(answer.Answered()) << c.style;
        EXPECT_TRUE(text);
        EXPECT_TRUE(oneButton);
        EXPECT_TRUE(owned);
        EXPECT_TRUE(ownerDisabled);
        // With a null instance LoadIconW gives the system's shared icon, so comparing handles is
        // enough and nothing has to be destroyed.
        EXPECT_EQ(icon, ::LoadIconW(nullptr, c.icon)) << c.style;
        // A modal box disables its owner while it is open; the owner has to take input again
        // afterwards.
        EXPECT_TRUE(::IsWindowEnabled(window.Handle()));
    }
}

// The name of the item selected in the first tree view of a dialog.
std::wstring SelectedInTree(HWND dialog) {
    // FindWindowExW looks at direct children only, so a tree nested deeper in the dialog counts as
    // none.
    HWND tree = ::FindWindowExW(dialog, nullptr, WC_TREEVIEWW, nullptr);
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    wchar_t name[MAX_PATH] = {};
    item.pszText = name;
    item.cchTextMax = MAX_PATH;
    if (tree == nullptr || item.hItem == nullptr ||
        !::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) {
        // No tree, no selected item and a failed read all give an empty name, which callers see as
        // "not the folder yet".
        return {};
    }
    return name;
}

// The shell's folder dialog, with no owner window, shows the prompt; it gives the chosen
// folder's full path, or nothing when cancelled.
TEST(WindowsUserPrompts, FolderDialogGivesTheChosenFolderOrNothing) {
    const TestWindow window;
    widgets::WindowsUserPrompts prompts([&window] { return window.Handle(); });
    testing_support::TempDir root;
    // The file is there for its path: the dialog needs a real Ostrevane folder to select, and
    // equivalent() fails on one that does not exist.
    root.Write("Ostrevane/bin/OV3Init.ini", "");
    const std::filesystem::path folder = root.Path() / "Ostrevane";
    const std::string prompt =
        "Select the game folder (Ostrevane) in the list below, then click OK.";
    for (const bool choose : {true, false}) {
        // owned starts as true because the dialog is expected to have no owner: if the answer
        // never ran, the check below would fail rather than pass.
        bool shown = false, owned = true;
        DialogAnswer answer(L"Browse for Folder", [&](HWND dialog) {
            // Widening the prompt character by character is right only while it is plain ASCII.
            shown = ChildWithText(dialog, L"Static", std::wstring(prompt.begin(), prompt.end())) !=
                    nullptr;
            owned = ::GetWindow(dialog, GW_OWNER) != nullptr;
            if (!choose) {
                PressKey(::GetFocus(), VK_ESCAPE);
                return true;
            }
            // The folder is taken once the dialog's tree shows it selected.
            if (SelectedInTree(dialog) != L"Ostrevane") {
                ::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE,
                               reinterpret_cast<LPARAM>(folder.c_str()));
                // A call that has to set the selection does not press OK as well; OK is posted
                // only by a call that finds the folder already selected.
                return false;
            }
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            return true;
        });
        const std::optional<std::string> chosen = prompts.BrowseForFolder(prompt);
        ASSERT_TRUE(answer.Answered());
        EXPECT_TRUE(shown);
        EXPECT_FALSE(owned);
        if (choose) {
            ASSERT_TRUE(chosen.has_value());
            // Compares the folders themselves, not their spelling, so a short and a long form of
            // one path match. The result goes through u8string because a path made from a plain
            // string on Windows is read in the system's code page, not as UTF-8.
            EXPECT_TRUE(std::filesystem::equivalent(
                std::filesystem::path(std::u8string(chosen->begin(), chosen->end())), folder))
                << *chosen;
        } else {
            EXPECT_FALSE(chosen.has_value());
        }
    }
}

// The folder dialog opens on the start folder it is given, asked for when it opens, selected in
// its tree: OK at once takes it.
TEST(WindowsUserPrompts, FolderDialogOpensOnTheStartFolder) {
    const TestWindow window;
    testing_support::TempDir root;
    root.Write("Ostrevane/bin/OV3Init.ini", "");
    const std::filesystem::path folder = root.Path() / "Ostrevane";
    // Counts the calls for the start folder: one dialog must ask exactly once.
    int asked = 0;
    widgets::WindowsUserPrompts prompts(
        [&window] { return window.Handle(); },
        [&] {
            ++asked;
            return win32::FolderPickerPlaces{widgets::Utf8Text(folder.wstring()), {}};
        });
    // Unlike the test above, this answer never sets the selection itself, so finding Ostrevane
    // selected shows that the dialog did it from the start folder.
    DialogAnswer answer(L"Browse for Folder", [](HWND dialog) {
        if (SelectedInTree(dialog) != L"Ostrevane") {
            return false;
        }
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
    });
    const std::optional<std::string> chosen = prompts.BrowseForFolder("Select the game folder.");
    ASSERT_TRUE(answer.Answered()) << "the start folder was not selected";
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(std::filesystem::equivalent(
        std::filesystem::path(std::u8string(chosen->begin(), chosen->end())), folder))
        << *chosen;
}

// The list dialog: title, prompt and choices (UTF-8 shown as UTF-16), the first selected, OK and
// Cancel, modal to the window; Return or OK takes the selected choice, Escape or Cancel none.
TEST(WindowsUserPrompts, ListDialogGivesTheChoiceTaken) {
    const TestWindow window;
    widgets::WindowsUserPrompts prompts([&window] { return window.Handle(); });
    // Each dash and the ellipsis is three bytes in UTF-8 and one UTF-16 unit in shown. The
    // ampersand in R&D must come through unchanged.
    const std::vector<std::string> choices = {"Wine \xe2\x80\x94 French \xe2\x80\x94 ~/.wine",
                                              "Steam \xe2\x80\x94 German \xe2\x80\x94 D:\\R&D",
                                              "Choose another folder\xe2\x80\xa6"};
    const std::vector<std::wstring> shown = {L"Wine \u2014 French \u2014 ~/.wine",
                                             L"Steam \u2014 German \u2014 D:\\R&D",
                                             L"Choose another folder\u2026"};
    const struct {
        const char* name;
        // The keys start from the first item: Down, Down moves 0 to 1 to 2, so Return takes 2. The
        // cancelling cases also move to 1 first, so a dialog that gave back its selection
        // regardless would be caught.
        std::vector<WPARAM> keys;
        const wchar_t* button;  // pressed after the keys, when given
        std::optional<std::size_t> taken;
    } cases[] = {{"Return", {VK_RETURN}, nullptr, 0},
                 {"Down, Down, Return", {VK_DOWN, VK_DOWN, VK_RETURN}, nullptr, 2},
                 {"Down, OK", {VK_DOWN}, L"OK", 1},
                 {"Down, Escape", {VK_DOWN, VK_ESCAPE}, nullptr, std::nullopt},
                 {"Down, Cancel", {VK_DOWN}, L"Cancel", std::nullopt}};
    for (const auto& c : cases) {
        bool prompted = false, owned = false, ownerDisabled = false, buttons = false;
        std::vector<std::wstring> items;
        LRESULT selected = -1;
        // Lets the checks and the keys happen once, however often the answer is called; a later
        // call goes straight to the button.
        bool pressed = false;
        DialogAnswer answer(L"Which copy of the game?", [&](HWND dialog) {
            // The dialog must open with the focus on its list: the list messages and the keys
            // below all go to this window.
            HWND list = ::GetFocus();
            if (!pressed) {
                prompted = ChildWithText(dialog, L"Static", L"Which copy?") != nullptr;
                owned = ::GetWindow(dialog, GW_OWNER) == window.Handle();
                ownerDisabled = !::IsWindowEnabled(window.Handle());
                buttons = ChildrenOfClass(dialog, L"Button") == 2 &&
                          ChildWithText(dialog, L"Button", L"OK") != nullptr &&
                          ChildWithText(dialog, L"Button", L"Cancel") != nullptr;
                for (LRESULT i = 0; i < ::SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
                    // LB_GETTEXT returns the length without the null, to which the item is cut. It
                    // takes no buffer size, so a choice and its null must fit in 256 characters.
                    std::wstring item(256, L'\0');
                    item.resize(static_cast<std::size_t>(
                        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                                       reinterpret_cast<LPARAM>(item.data()))));
                    items.push_back(item);
                }
                // Read before the keys are posted, so it is the selection the dialog opened with.
                selected = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
                for (const WPARAM key : c.keys) {
                    PressKey(list, key);
                }
                pressed = true;
                // Without a button the keys themselves end the dialog, and nothing is left to do.
                return c.button == nullptr;
            }
            // The button once the keys have moved the selection.
            if (::SendMessageW(list, LB_GETCURSEL, 0, 0) != 1) {
                // Both button cases press Down once, which moves the selection from 0 to 1. A
                // button case with other keys would need another number here. Clicking before the
                // move would take item 0.
                return false;
            }
            ::PostMessageW(ChildWithText(dialog, L"Button", c.button), BM_CLICK, 0, 0);
            return true;
        });
        const std::optional<std::size_t> taken =
            prompts.ChooseFromList("Which copy of the game?", "Which copy?", choices);
        ASSERT_TRUE(answer.Answered()) << c.name;
        EXPECT_TRUE(prompted);
        EXPECT_TRUE(owned);
        EXPECT_TRUE(ownerDisabled);
        EXPECT_TRUE(buttons);
        EXPECT_EQ(items, shown);
        EXPECT_EQ(selected, 0);
        // The optional keeps the first choice apart from none: Return gives 0, Escape gives an
        // empty value.
        EXPECT_EQ(taken, c.taken) << c.name;
        EXPECT_TRUE(::IsWindowEnabled(window.Handle()));
    }
}

}  // namespace
