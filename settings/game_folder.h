#pragma once

#include <optional>
#include <string>

#include "locate/game_search.h"

namespace settings {

inline constexpr const char* kGameFolderName = "Ostrevane";

// The Load event's game folder (the game's bin folder, as text): the first of these whose
// settings file exists: $ProgramFiles/Ostrevane/bin when ProgramFiles is set; the remembered
// folder; the bin folder of the first install the game search finds. When none has one, it is
// $ProgramFiles/Ostrevane/bin joined as plain text (an unset ProgramFiles gives /Ostrevane/bin).
std::string DefaultGameFolder();

// Starts the work of DefaultGameFolder() on a thread of its own, from the environment as it is
// now, so that the search overlaps the window system's start; the next DefaultGameFolder() takes
// its answer, waiting for it if need be. Later calls look again.
void PrepareDefaultGameFolder();

// The same from the given ProgramFiles value and places instead of the process's environment.
std::string DefaultGameFolder(const std::optional<std::string>& programFiles,
                              const locate::SearchPlaces& places);

// The folder picker's prompt, naming the game folder.
std::string FolderPrompt();

}  // namespace settings
