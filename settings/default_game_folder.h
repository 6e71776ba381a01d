#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "locate/game_install.h"
#include "settings/game_folders.h"

// The default game folder (the game's bin folder, as text), the same on every platform: the
// first of these whose settings file exists: $ProgramFiles/Ostrevane/bin when ProgramFiles is
// set; the folder remembered in the tool's settings file; the bin folder of the first install
// the platform's game search finds. When none has one, it is $ProgramFiles/Ostrevane/bin joined
// as plain text (an unset ProgramFiles gives /Ostrevane/bin, \Ostrevane\bin on Windows).
namespace settings {

// What the places before the search are read from.
struct DefaultFolderPlaces {
    std::optional<std::string> programFiles;  // ProgramFiles's value (UTF-8 on Windows)
    std::filesystem::path toolSettingsFile;   // where the remembered folder is kept
};

// The platform's game search: the installs it finds, in its order.
using InstallSearch = std::function<std::vector<locate::GameInstall>()>;

// The default game folder when a place quicker than the search gives it (the programs folder's,
// then the remembered one), with where it came from and no installs; nothing when only the
// search can tell.
std::optional<GameFolders> QuickGameFolders(const DefaultFolderPlaces& places);

// The folders when nothing holds the settings file: ProgramFiles's folder joined as text.
GameFolders NothingFound(const DefaultFolderPlaces& places);

// The default game folder, searching only when the quicker places have nothing.
std::string DefaultGameFolder(const DefaultFolderPlaces& places, const InstallSearch& search);

// The window's folders, which offer every install: the default of the quicker places, else of
// the installs found, which it holds whatever gave the default.
GameFolders WindowGameFolders(const DefaultFolderPlaces& places,
                              std::vector<locate::GameInstall> installs);

// Each platform gives these from its own places (the process's environment, on Windows the
// registry too), as they are now.

// The default game folder. A search the window prepared ahead answers it, waited for if need be.
std::string DefaultGameFolder();

// The default game folder when a place quicker than the search gives it; nothing when only the
// search can tell.
std::optional<std::string> QuickDefaultGameFolder();

// The window's folders, with installs standing for the search's answer: for the command line,
// which has searched already.
GameFolders GameFoldersAmong(std::vector<locate::GameInstall> installs);

}  // namespace settings
