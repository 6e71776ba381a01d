#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "locate/game_install.h"

// Every origin an install is found through, in the order the search takes them, with each name
// it goes by: the command line, the messages and the window's menu all take them from here.
namespace locate {

struct OriginNames {
    Origin origin;
    // On the command line and in what it prints: --game's selector, --list-games and its JSON.
    std::string_view name;
    // The places looked through, as the line that says no game was found lists them.
    std::string_view places;
    // In the window's menu; and for one found through the Steam installed as a Flatpak, where
    // the origin can be.
    std::string_view label;
    std::string_view flatpakLabel;
};

inline constexpr std::array<OriginNames, 6> kOrigins = {{
    {Origin::WinePrefix, "wine", "Wine prefixes", "Wine", {}},
    {Origin::SteamLibrary, "steam", "Steam libraries", "Steam", "Steam (Flatpak)"},
    {Origin::ProtonPrefix, "proton", "Proton prefixes", "Steam (Proton)",
     "Steam (Flatpak, Proton)"},
    {Origin::Lutris, "lutris", "Lutris", "Lutris", {}},
    {Origin::Heroic, "heroic", "Heroic", "Heroic", {}},
    {Origin::Bottles, "bottles", "Bottles", "Bottles", {}},
}};

// The table is in the enum's order, so that an origin is its own index.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kOrigins.size(); ++i) {
        if (kOrigins[i].origin != static_cast<Origin>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(InEnumOrder());

// "wine", "steam", "proton", "lutris", "heroic", "bottles".
std::string_view OriginName(Origin origin);

// "Wine", "Steam (Proton)"; found through the Flatpak Steam, "Steam (Flatpak, Proton)".
std::string_view OriginLabel(Origin origin, bool flatpak);

// "wine, steam, proton, lutris, heroic, bottles".
std::string OriginNameList();

// "Wine prefixes, Steam libraries, Proton prefixes, Lutris, Heroic and Bottles".
std::string SearchedPlaces();

}  // namespace locate
