#pragma once

#include <QFuture>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "locate/game_search.h"

namespace settings {

inline constexpr const char* kGameFolderName = "Ostrevane";

// The Load event's game folder (the game's bin folder, as text): the first of these whose
// settings file exists: $ProgramFiles/Ostrevane/bin when ProgramFiles is set; the remembered
// folder; the bin folder of the first install the game search finds. When none has one, it is
// $ProgramFiles/Ostrevane/bin joined as plain text (an unset ProgramFiles gives /Ostrevane/bin).
// Takes the prepared answer, waiting for it if need be, else works it out here (the search is
// bounded in time either way).
std::string DefaultGameFolder();

// The game search the default folder falls back on: the installs found in places, in order.
using GameSearch = std::function<std::vector<locate::GameInstall>(const locate::SearchPlaces&)>;

// Starts the work of DefaultGameFolder() on a thread of its own, from the environment as it is
// now, so that the search overlaps the window system's start, at a lower priority than the
// window's; the next DefaultGameFolder() or TakeStartFolder() takes its answer. Does nothing while
// an answer waits to be taken. search stands in for the game search (locate::FindGames when
// empty). Gives the answer to come.
QFuture<std::string> PrepareDefaultGameFolder(GameSearch search = {});

// The folder the window starts on, known at once.
struct StartFolder {
    std::string binFolder;
    // While the search still runs: its answer to come, the default game folder it makes.
    std::optional<QFuture<std::string>> searched;
};

// Takes the prepared answer (preparing it first when nothing is), without waiting: the default
// game folder when it is known already (the search has answered, or the programs folder or the
// remembered folder holds the settings file); else the folder the default is when nothing is
// found, and the search's answer to come.
StartFolder TakeStartFolder();

// The same from the given ProgramFiles value and places instead of the process's environment.
std::string DefaultGameFolder(const std::optional<std::string>& programFiles,
                              const locate::SearchPlaces& places);

// The folder picker's prompt, naming the game folder.
std::string FolderPrompt();

}  // namespace settings
