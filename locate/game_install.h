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
    // Found through the Steam installed as a Flatpak (its roots under
    // ~/.var/app/com.valvesoftware.Steam): in a library it lists, or a Proton prefix of one.
    bool flatpak = false;

    bool operator==(const GameInstall&) const = default;
};

}  // namespace locate
