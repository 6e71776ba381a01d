#include "app/game_list.h"

#include <utility>

#include "locate/game_search_windows.h"
#include "locate/origins.h"

namespace game_list {

Searched Search(locate::Notes notes) {
    locate::WindowsSearchResult found =
        locate::Search(locate::WindowsPlacesFromSystem(), locate::kSearchTimeBudget, notes);
    return {std::move(found.games), std::move(found.notes)};
}

// A Steam library's game folder is the same for every app id.
std::optional<std::string> SteamAppIdOf(const locate::GameInstall& /*install*/) {
    return std::nullopt;
}

// Steam's libraries, the one place on Windows the search goes through.
std::string SearchedPlaces() {
    return std::string(
        locate::kOrigins[static_cast<std::size_t>(locate::Origin::SteamLibrary)].places);
}

}  // namespace game_list
