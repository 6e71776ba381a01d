#include "settings/save_command.h"

#include <optional>

#include "settings/lit_ini.h"
#include "settings/remembered_folder.h"

namespace settings {

std::string FolderPrompt() {
    return "Select the game folder (" + std::string(locate::kGameFolderName) +
           ") in the list below, then click OK.";
}

bool boite_dialogue(LanguageControls& controls, win32::UserPrompts& prompts) {
    // Each wrong folder asks again; a loop keeps the stack flat however often that happens.
    for (;;) {
        const std::optional<std::string> folder = prompts.BrowseForFolder(FolderPrompt());
        if (!folder) {
            return false;
        }
        // The folder replaces the previous text before it is tested.
        controls.Path_Text.SetText(BinFolderIn(*folder));
        Lit_ini(controls);
        if (!ShowsNotFound(controls)) {
            return true;
        }
        prompts.MsgBox(kNotFoundText, kNotFoundTitle, win32::kStyleExclamation);
    }
}

void SaveCommand(LanguageControls& controls, win32::UserPrompts& prompts) {
    std::optional<WriteResult> writeResult;  // set only on this run's write path
    // What to do is decided on the file as it is now, not as the status line last showed it.
    Lit_ini(controls);
    if (!ShowsNotFound(controls)) {
        writeResult = WriteLanguage(controls);
    } else {
        // Not found: ask for the folder, then save again there. The nested run shows its own
        // box, so this run's write result stays unset.
        prompts.MsgBox(kNotFoundText, kNotFoundTitle, win32::kStyleExclamation);
        boite_dialogue(controls, prompts);
        if (!ShowsNotFound(controls)) {
            SaveCommand(controls, prompts);
        }
    }
    if (!writeResult) {
        return;
    }
    // Confirm a successful write, or say why it failed; then show what the file now holds.
    if (const WriteResult& failure = *writeResult) {
        prompts.MsgBox(kSaveFailedText + failure->reason, kSaveFailedTitle,
                       win32::kStyleExclamation);
    } else {
        // The folder that took the write is the one to start from next time.
        RememberGameFolder(ToolSettingsFile(), controls.Path_Text.Text());
        prompts.MsgBox(kSuccessText, kSuccessTitle, win32::kStyleInformation);
    }
    Lit_ini(controls);
}

}  // namespace settings
