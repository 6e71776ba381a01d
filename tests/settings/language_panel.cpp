/*
 * Sets up a panel with a game folder and a chosen language, and reads the folder back from its
 * path text.
 */
#include "tests/settings/language_panel.h"

#include "settings/game_folder_text.h"

namespace testing_support {

LanguagePanel::LanguagePanel(const std::string& folder, const QString& language) {
    settings::SetGameFolder(pathText, folder);
    langCombo.addItems({"English", "German", "French", "Italian", "Spanish"});
    // Set after the items are added, so that the language can match one of them.
    langCombo.setCurrentText(language);
}

std::string LanguagePanel::Folder() const {
    return settings::GameFolder(pathText);
}

}  // namespace testing_support
