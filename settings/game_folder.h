#pragma once

#include <string>

namespace settings {

inline constexpr const char* kGameFolderName = "Ostrevane";

// The game's bin folder under the programs folder: $ProgramFiles/Ostrevane/bin, joined as plain
// text (an unset ProgramFiles gives /Ostrevane/bin).
std::string DefaultGameFolder();

// The folder picker's prompt, naming the game folder.
std::string FolderPrompt();

}  // namespace settings
