#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "locate/game_search_windows.h"
#include "settings/default_game_folder.h"
#include "settings/game_folders.h"

// The default game folder on Windows (see default_game_folder.h): %ProgramFiles%\Ostrevane\bin,
// the folder remembered under %APPDATA%, then the installs in Steam's libraries; and the
// window's search, made on a thread of its own while the window starts.
namespace settings {

// The default game folder from the given places and tool's settings file instead of the
// system's.
std::string DefaultGameFolder(const locate::WindowsPlaces& places,
                              const std::filesystem::path& toolSettingsFile);

// The game search the window's folders are made from: the installs found in places, in order.
using GameSearch = std::function<std::vector<locate::GameInstall>(const locate::WindowsPlaces&)>;

// Starts the window's search on a thread of its own, below the window's priority, from the
// environment and the registry as they are now, so that it overlaps the window's creation: the
// default game folder and, whatever gave the default, every install found, for the window to
// offer. The next DefaultGameFolder() or TakeStartFolders() takes its answer. Does nothing while
// an answer waits to be taken. search stands in for the game search (locate::FindGames when
// empty). answered, when given, is called on the search's thread once the answer is in, unless
// TakeStartFolders has given another call by then: it posts a message (it must neither send
// one nor wait for the window), whose handler takes the answer with TakeSearchedFolders.
void PrepareGameFolders(GameSearch search = {}, std::function<void()> answered = {});

// What the window starts on, known at once.
struct StartFolders {
    // The default game folder when the search has answered or a quicker place gives it, else
    // the folder the default is when nothing is found; the installs only once the search has
    // answered.
    GameFolders known;
    // Whether the search still runs; its answer is then TakeSearchedFolders's.
    bool searching = false;
};

// Takes the prepared answer (preparing it first when nothing is), without waiting. While the
// search still runs, answered is called in place of PrepareGameFolders's once its answer is in.
StartFolders TakeStartFolders(std::function<void()> answered);

// The answer of a search that TakeStartFolders left running, once it is in; nothing before, and
// once taken. The search's thread, which ends as soon as it has called answered, is joined here,
// so that its stack goes back to the system.
std::optional<GameFolders> TakeSearchedFolders();

}  // namespace settings
