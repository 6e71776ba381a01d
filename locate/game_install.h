#pragma once

#include <filesystem>

// An install of the game that a search found, and where it was found.
namespace locate {

// Where an install was found, in the order the search looks; its names are in origins.h.
enum class Origin { WinePrefix, SteamLibrary, ProtonPrefix, Lutris, Heroic, Bottles };

struct GameInstall {
    Origin origin;
    std::filesystem::path gameFolder;  // the folder named Ostrevane (any case) that holds bin/
    // Found through the Steam installed as a Flatpak (its roots under
    // ~/.var/app/com.valvesoftware.Steam): in a library it lists, or a Proton prefix of one.
    bool flatpak = false;

    bool operator==(const GameInstall&) const = default;
};

}  // namespace locate
