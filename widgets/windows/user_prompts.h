#pragma once

#include <windows.h>

#include <functional>

#include "win32/user_prompts.h"

namespace widgets {

// The user prompts over the system's own: MessageBoxW with one OK button, modal to the window
// owner() gives when it opens; the shell's folder dialog (SHBrowseForFolderW) with no owner
// window, file-system folders only, opened on the start folder places() gives, asked anew each
// time it opens (where it opens by itself without one; the dialog has no side panel for the
// shortcuts); and a choice from a list in a small dialog of a list box with OK and Cancel, modal
// to the same window.
class WindowsUserPrompts : public win32::UserPrompts {
public:
    explicit WindowsUserPrompts(std::function<HWND()> owner,
                                std::function<win32::FolderPickerPlaces()> places = {});

    void MsgBox(const std::string& text, const std::string& title, int style) override;
    std::optional<std::string> BrowseForFolder(const std::string& prompt) override;
    std::optional<std::size_t> ChooseFromList(const std::string& title, const std::string& prompt,
                                              const std::vector<std::string>& choices) override;

private:
    std::function<HWND()> owner_;
    std::function<win32::FolderPickerPlaces()> places_;
};

}  // namespace widgets
