#pragma once

#include <string>
#include <vector>

#include "locate/game_install.h"

namespace settings {

// Where a game folder came from: the places of the default in their order, a folder given on
// the command line, or none of them (the default joined as plain text).
enum class FolderSource { ProgramFiles, Remembered, Given, FirstFound, Nothing };

// What the window knows of the game's installs: every one the search found, in its order, and
// the default game folder with where it came from.
struct GameFolders {
    std::vector<locate::GameInstall> installs;
    std::string defaultFolder;
    FolderSource source = FolderSource::Nothing;
};

}  // namespace settings
