#pragma once

#include <optional>
#include <string>

#include "settings/game_folders.h"

namespace settings {

// The Load event's game folder on Windows, from the value of ProgramFiles (UTF-8; nothing when
// it is not set): ProgramFiles, a backslash, "Ostrevane" and "\bin", joined as plain text. It
// comes from ProgramFiles when its settings file is there, else from nothing. No installs: the
// Windows build does not search for the game.
GameFolders StartGameFolders(const std::optional<std::string>& programFiles);

// The same from the process's environment.
GameFolders StartGameFolders();

}  // namespace settings
