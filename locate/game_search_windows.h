#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "locate/game_install.h"
#include "locate/search_limits.h"
#include "locate/search_note.h"

// Where Windows users keep the game besides the programs folder: the Steam libraries. Steam's
// own folder comes from the registry, its other libraries from the libraryfolders.vdf it keeps
// there; in each, the game lies in steamapps\common. No drive is ever walked.
namespace locate {

// What the search on Windows starts from, as the system gives it (WindowsPlacesFromSystem) or a
// test does. An empty value counts as unset.
struct WindowsPlaces {
    std::optional<std::wstring> programFiles;      // %ProgramFiles%
    std::optional<std::wstring> steamPath;         // HKCU\Software\Valve\Steam, SteamPath
    std::optional<std::wstring> steamInstallPath;  // HKLM\SOFTWARE\WOW6432Node\Valve\Steam,
                                                   // InstallPath
};

// From the process's environment and the registry as they are now. A registry value counts only
// as text (REG_SZ) of fewer than kMaxPathLength characters; it is kept as stored (Steam writes
// SteamPath with forward slashes).
WindowsPlaces WindowsPlacesFromSystem();

struct WindowsSearchResult {
    std::vector<GameInstall> games;
    // Steam's libraries, its own folder first, each once: where the picker opens.
    std::vector<std::filesystem::path> libraries;
    // Each place looked at and what came of it, in the search's order; only when asked for.
    std::vector<SearchNote> notes;
};

// Every game folder in Steam's libraries, each Origin::SteamLibrary: Steam's own folder (its
// SteamPath, else its InstallPath) first, then the libraries its steamapps\libraryfolders.vdf
// lists, in the file's order; in each, steamapps\common\Ostrevane, the names matched without
// regard to case as Windows matches them. A library or a game folder reached twice (listed
// twice, in another case or through another drive) counts once, at its first place. The search
// keeps to the bounds of search_limits.h: libraryfolders.vdf is read only as a regular file of
// at most kLauncherFileCap bytes, its first kMaxPathsPerFile libraries taken; once it has used
// timeBudget of processor time (or the clock has run kSearchClockFactor times as long) it looks
// no further and gives what it found.
WindowsSearchResult Search(const WindowsPlaces& places,
                           std::chrono::milliseconds timeBudget = kSearchTimeBudget,
                           Notes notes = Notes::Skip);

// The game folders of Search, in its order.
std::vector<GameInstall> FindGames(const WindowsPlaces& places,
                                   std::chrono::milliseconds timeBudget = kSearchTimeBudget);

}  // namespace locate
