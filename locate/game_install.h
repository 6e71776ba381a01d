#pragma once

#include <filesystem>
#include <string_view>

// An install of the game that a search found, and where it was found.
namespace locate {

enum class Origin { WinePrefix, SteamLibrary, ProtonPrefix, Lutris, Heroic, Bottles };

// "wine", "steam", "proton", "lutris", "heroic", "bottles".
std::string_view OriginName(Origin origin);

struct GameInstall {
    Origin origin;
    std::filesystem::path gameFolder;  // the folder named Ostrevane (any case) that holds bin/

    bool operator==(const GameInstall&) const = default;
};

}  // namespace locate
