#pragma once

#include <QFuture>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "locate/game_search_linux.h"
#include "settings/default_game_folder.h"
#include "settings/game_folders.h"

// The default game folder on Linux (see default_game_folder.h): ProgramFiles from the
// environment, the remembered folder under the XDG config folder, then the game search of the
// home folder. DefaultGameFolder() takes the prepared answer, waiting for it if need be, else
// works it out there (the search is bounded in time either way, and made only when the quicker
// places have nothing).
namespace settings {

// The default game folder from the given ProgramFiles value and places instead of the
// process's environment.
std::string DefaultGameFolder(const std::optional<std::string>& programFiles,
                              const locate::SearchPlaces& places);

// The game search the window's folders are made from: the installs found in places, in order.
using GameSearch = std::function<std::vector<locate::GameInstall>(const locate::SearchPlaces&)>;

// Starts the window's search on a thread of its own, from the environment as it is now, so that
// it overlaps the window system's start, at a lower priority than the window's: the default game
// folder and, whatever gave the default, every install found, for the window to offer. The next
// DefaultGameFolder() or TakeStartFolders() takes its answer. Does nothing while an answer waits
// to be taken. search stands in for the game search (locate::FindGames when empty). Gives the
// answer to come.
QFuture<GameFolders> PrepareGameFolders(GameSearch search = {});

// Waits for the thread of a search whose answer is in to end, which it does at once, so that
// the C library takes its stack back for the next thread started; a thread never joined keeps
// it, with the pages it used, for as long as the process runs. Returns at once while the search
// still runs.
void EndAnsweredSearch();

// What the window starts on, known at once.
struct StartFolders {
    // The default game folder when the search has answered or a quicker place gives it, else
    // the folder the default is when nothing is found; the installs only once the search has
    // answered.
    GameFolders known;
    // While the search still runs: its answer to come.
    std::optional<QFuture<GameFolders>> searched;
};

// Takes the prepared answer (preparing it first when nothing is), without waiting.
StartFolders TakeStartFolders();

}  // namespace settings
