#pragma once

#include <optional>
#include <string>

#include "locate/game_search_linux.h"

namespace locate {

// The Steam app id of a game found in a Proton prefix: the name of its compatdata/<id> folder,
// read from the path alone. Nothing for the other origins: a game in steamapps/common carries
// no id in its path, and the search reads no app manifest.
std::optional<std::string> SteamAppId(const GameInstall& install);

}  // namespace locate
