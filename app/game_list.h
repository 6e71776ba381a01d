#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game_list {

// One install of the game: where it was found, and its game folder (the one that holds bin).
struct GameInstall {
    std::string origin;
    std::filesystem::path gameFolder;
};

// Every install the game search finds. The search is not part of the program yet: until it is,
// the list is empty.
std::vector<GameInstall> FindGameInstalls();

}  // namespace game_list
