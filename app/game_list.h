#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "locate/game_install.h"
#include "locate/search_note.h"
#include "settings/game_folders.h"

// The installs --list-games prints, numbered as --game takes them, with the one the window and
// the verbs use by default marked.
namespace game_list {

struct ListedGame {
    // As locate::OriginName gives it; for a default the search did not find, "programfiles"
    // (under $ProgramFiles) or "remembered" (the folder of the last Save).
    std::string origin;
    std::filesystem::path gameFolder;
    std::string binFolder;  // where the settings file is read and written
    std::optional<std::string> steamAppId;
    bool isDefault = false;
};

struct GameList {
    std::vector<ListedGame> games;
    std::vector<locate::SearchNote> notes;  // when asked for
    std::string defaultBinFolder;           // settings::DefaultGameFolder()'s answer
    settings::FolderSource defaultSource = settings::FolderSource::Nothing;
};

// Whether the window's first Save would ask which install to set: the search found more than
// one and nothing chose among them (no settings file under $ProgramFiles, nothing remembered).
bool ChoiceDue(const GameList& list);

// Searches once, from the process's environment, and works out the default game folder from
// that search's answer, as the window does. A default that holds the settings file but that the
// search does not list (under $ProgramFiles, or remembered) comes last, so that it can be picked
// as well. Installs are the same when their settings files are one file.
GameList Find(locate::Notes notes);

// Whether two bin folders hold one settings file (found as it is read, its name in any case).
bool SameSettingsFile(const std::string& binFolder, const std::string& otherBinFolder);

// The settings file of a bin folder as it is found, its names in the case they have on disk.
std::string SettingsFileFound(const std::string& binFolder);

// Each platform's search, as the list takes it (linux/game_list.cpp, windows/game_list.cpp).

// What the search found, from the process's environment as it is now (the registry too, on
// Windows), within the search's bounds.
struct Searched {
    std::vector<locate::GameInstall> installs;
    std::vector<locate::SearchNote> notes;  // when asked for
};
Searched Search(locate::Notes notes);

// The Steam app id of an install, where its place carries one (a Proton prefix's).
std::optional<std::string> SteamAppIdOf(const locate::GameInstall& install);

// The places the search looks through, as the line that says no game was found lists them:
// "Wine prefixes, Steam libraries, ...".
std::string SearchedPlaces();

}  // namespace game_list
