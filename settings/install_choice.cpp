#include "settings/install_choice.h"

#include <optional>
#include <string>
#include <vector>

#include "settings/install_label.h"
#include "settings/lit_ini.h"
#include "settings/save_command.h"

namespace settings {

bool AskInstall(LanguageControls& controls, win32::UserPrompts& prompts,
                std::span<const locate::GameInstall> installs, const std::filesystem::path& home) {
    std::vector<std::string> choices;
    for (const locate::GameInstall& install : installs) {
        choices.push_back(InstallLabel(install, home));
    }
    choices.emplace_back(kChooseAnotherFolder);
    const std::optional<std::size_t> chosen =
        prompts.ChooseFromList(kInstallChoiceTitle, kInstallChoicePrompt, choices);
    if (!chosen || *chosen > installs.size()) {
        return false;
    }
    if (*chosen < installs.size()) {
        // A copy gone since the search is left to the Save command, which says it is not found
        // and asks for the folder.
        controls.Path_Text.SetText(BinFolderOf(installs[*chosen].gameFolder));
        Lit_ini(controls);
        return true;
    }
    const std::string before = controls.Path_Text.Text();
    if (boite_dialogue(controls, prompts)) {
        return true;
    }
    // The picker cancelled, maybe after a wrong folder: back to the folder the window was on.
    if (controls.Path_Text.Text() != before) {
        controls.Path_Text.SetText(before);
        Lit_ini(controls);
    }
    return false;
}

}  // namespace settings
