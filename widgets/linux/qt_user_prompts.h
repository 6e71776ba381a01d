#pragma once

#include <functional>

#include "win32/user_prompts.h"

namespace widgets {

// The user prompts over Qt: a QMessageBox with one OK button, and Qt's own folder dialog under
// the prompt, showing folders only (hidden ones too), whose accept button reads "OK". The picker
// opens where places() says, asked anew each time it opens; in the home folder without it, or
// when Qt cannot name that folder (its path is not UTF-8). A choice from a list is a box with the
// prompt, the list and OK and Cancel buttons; a double click or Return takes the selected choice.
class QtUserPrompts : public win32::UserPrompts {
public:
    explicit QtUserPrompts(std::function<win32::FolderPickerPlaces()> places = {});

    void MsgBox(const std::string& text, const std::string& title, int style) override;
    std::optional<std::string> BrowseForFolder(const std::string& prompt) override;
    std::optional<std::size_t> ChooseFromList(const std::string& title, const std::string& prompt,
                                              const std::vector<std::string>& choices) override;

private:
    std::function<win32::FolderPickerPlaces()> places_;
};

}  // namespace widgets
