#pragma once

#include <filesystem>
#include <span>

#include "locate/game_install.h"
#include "settings/language_controls.h"
#include "win32/user_prompts.h"

namespace settings {

inline constexpr const char* kInstallChoiceTitle = "Which copy of the game?";
inline constexpr const char* kInstallChoicePrompt =
    "The game is installed in more than one place. Which copy should take the language?";
inline constexpr const char* kChooseAnotherFolder = "Choose another folder\u2026";

// Asks which install the next write goes to: the installs as the window names them (home is
// the folder written ~), then another folder through the folder picker. The one chosen becomes
// the game folder and the status line is read from it. Whether one was chosen; on a cancel, of
// the list or of the picker, the game folder is left as it was.
bool AskInstall(LanguageControls& controls, win32::UserPrompts& prompts,
                std::span<const locate::GameInstall> installs, const std::filesystem::path& home);

}  // namespace settings
