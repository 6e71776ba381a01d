#pragma once

#include "win32/user_prompts.h"

namespace platform {

// The user prompts over Qt: a QMessageBox with one OK button, and Qt's own folder dialog under
// the prompt, showing folders only, whose accept button reads "OK".
class QtUserPrompts : public UserPrompts {
public:
    void MsgBox(const std::string& text, const std::string& title, int style) override;
    std::optional<std::string> BrowseForFolder(const std::string& prompt) override;
};

}  // namespace platform
