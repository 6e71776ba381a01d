/*
 * Maps each Origin to a fixed lowercase word; the view points at a string literal, so it stays
 * valid, and a value outside the enumerators gives "unknown".
 */
#include "locate/game_install.h"

namespace locate {

std::string_view OriginName(Origin origin) {
    switch (origin) {
        case Origin::WinePrefix:
            return "wine";
        case Origin::SteamLibrary:
            return "steam";
        case Origin::ProtonPrefix:
            return "proton";
        case Origin::Lutris:
            return "lutris";
        case Origin::Heroic:
            return "heroic";
        case Origin::Bottles:
            return "bottles";
    }
    return "unknown";
}

}  // namespace locate
