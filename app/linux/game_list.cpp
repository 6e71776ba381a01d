/*
 * Answers questions about the game's installs by handing each one to the locate code; the search
 * takes its places from the environment and is given a fixed time budget.
 */
#include "app/game_list.h"

#include <utility>

#include "locate/game_search_linux.h"
#include "locate/origins.h"
#include "locate/steam_app_id_linux.h"

namespace game_list {

Searched Search(locate::Notes notes) {
    locate::SearchResult found =
        locate::Search(locate::SearchPlacesFromEnvironment(), locate::kSearchTimeBudget, notes);
    return {std::move(found.games), std::move(found.notes)};
}

std::optional<std::string> SteamAppIdOf(const locate::GameInstall& install) {
    return locate::SteamAppId(install);
}

// Every origin's places, which the search goes through in turn.
std::string SearchedPlaces() {
    return locate::SearchedPlaces();
}

}  // namespace game_list
