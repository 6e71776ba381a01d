#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace win32 {

// Where the folder picker opens, and the folders its side panel offers besides its own.
struct FolderPickerPlaces {
    std::string startFolder;
    std::vector<std::string> shortcuts;
};

// Message-box styles, as the Windows values: an exclamation-mark icon, or an information icon,
// each with one OK button.
inline constexpr int kStyleExclamation = 48;
inline constexpr int kStyleInformation = 64;

// What the program asks the user: a modal message box with one OK button, the folder picker,
// and a choice from a list. An interface, so tests can script the answers.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // Shows text under title with the icon of style; returns once the user closed it.
    virtual void MsgBox(const std::string& text, const std::string& title, int style) = 0;

    // Shows prompt and lets the user pick a file-system folder; its full path, or nothing when
    // the user cancelled or closed the picker.
    virtual std::optional<std::string> BrowseForFolder(const std::string& prompt) = 0;

    // Shows prompt over the list of choices (UTF-8 text), the first one selected, under title;
    // the index of the choice the user took, or nothing when they cancelled or closed the box.
    virtual std::optional<std::size_t> ChooseFromList(const std::string& title,
                                                      const std::string& prompt,
                                                      const std::vector<std::string>& choices) = 0;
};

}  // namespace win32
