#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locate/game_install.h"
#include "locate/origins.h"
#include "locate/search_limits.h"
#include "locate/search_note.h"

// Where Linux users keep the game: Wine prefixes, Steam libraries and their Proton prefixes, and
// the places Lutris, Heroic and Bottles put theirs. Every place sits at a fixed depth below the
// home folder or a launcher's own list; no drive is ever walked.
namespace locate {

// A Wine prefix that exists (it holds drive_c), and which launcher it belongs to.
struct PrefixFound {
    Origin origin;
    std::filesystem::path folder;

    bool operator==(const PrefixFound&) const = default;
};

// The home folder and the environment values the search reads. An unset or relative XDG value
// counts as unset, as the XDG base directory rules say.
struct SearchPlaces {
    std::filesystem::path home;
    std::optional<std::string> winePrefix;     // WINEPREFIX
    std::optional<std::string> xdgDataHome;    // XDG_DATA_HOME, else ~/.local/share
    std::optional<std::string> xdgConfigHome;  // XDG_CONFIG_HOME, else ~/.config
};

// From the process's HOME and environment.
SearchPlaces SearchPlacesFromEnvironment();

// $XDG_DATA_HOME and $XDG_CONFIG_HOME when set to an absolute path, else their defaults.
std::filesystem::path DataHome(const SearchPlaces& places);
std::filesystem::path ConfigHome(const SearchPlaces& places);

struct SearchResult {
    std::vector<GameInstall> games;
    std::vector<PrefixFound> prefixes;
    // Each place looked at and what came of it, in the search's order; only when asked for.
    std::vector<SearchNote> notes;
};

// Whether the search keeps its notes. Without them it makes no look it would not make anyway.
enum class Notes { Skip, Keep };

// Every game folder and every prefix found, origin by origin in the order of kOrigins
// (origins.h); within one origin in the order its places are listed (folders of a glob in byte
// order of their names). A folder reached twice (through a symbolic link, or listed by two
// launchers) counts once, at its first place, and so does a launcher file. The search keeps to
// the bounds of search_limits.h, whatever the places hold: once it has used timeBudget of
// processor time (or the clock has run kSearchClockFactor times as long) it looks no further and
// gives what it found.
SearchResult Search(const SearchPlaces& places,
                    std::chrono::milliseconds timeBudget = kSearchTimeBudget,
                    Notes notes = Notes::Skip);

// The game folders of Search, in its order.
std::vector<GameInstall> FindGames(const SearchPlaces& places,
                                   std::chrono::milliseconds timeBudget = kSearchTimeBudget);

// Whether the game's settings file in binFolder is a regular file, its name (and that of a
// missing bin) matched without regard to case, as the settings file is read.
bool HoldsSettingsFile(const std::filesystem::path& binFolder);

}  // namespace locate
