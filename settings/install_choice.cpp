#include "settings/install_choice.h"

#include <optional>
#include <string>
#include <vector>

#include "settings/game_folder_text.h"
#include "settings/install_label.h"
#include "settings/lit_ini.h"
#include "settings/save_command.h"

namespace settings {

bool AskInstall(LanguageControls& controls, win32::UserPrompts& prompts,
                std::span<const locate::GameInstall> installs, const std::filesystem::path& home) {
    std::vector<std::string> choices;
    for (const locate::GameInstall& install : installs) {
        choices.push_back(InstallLabel(install, home).toStdString());
    }
    choices.emplace_back(kChooseAnotherFolder);
    const std::optional<std::size_t> chosen =
        prompts.ChooseFromList(kInstallChoiceTitle, kInstallChoicePrompt, choices);
    if (!chosen || *chosen > installs.size()) {
        return false;
    }
    const std::string before = GameFolder(controls.Path_Text);
    bool found = false;
    if (*chosen < installs.size()) {
        SetGameFolder(controls.Path_Text, (installs[*chosen].gameFolder / "bin").string());
        Lit_ini(controls);
        found = !ShowsNotFound(controls);
    } else {
        found = boite_dialogue(controls, prompts);
    }
    if (!found) {
        // An install gone since the search, or the picker cancelled after a wrong folder.
        SetGameFolder(controls.Path_Text, before);
        Lit_ini(controls);
    }
    return found;
}

}  // namespace settings
