/*
 * Builds the list of installs from a single search and settles which entry is the default. The
 * search's installs are copied into list entries first, then the same results go on to work out
 * the default folder, so list and default cannot disagree. Entries are matched by the identity of
 * their settings file, not by the spelling of their paths.
 */
#include "app/game_list.h"

#include <sys/stat.h>

#include <utility>

#include "ini/ini_file.h"
#include "locate/origins.h"
#include "locate/steam_app_id.h"
#include "settings/game_folder.h"
#include "settings/language_file.h"

namespace game_list {
namespace {

// Device and inode together identify a file, and stat follows symbolic links, so two folders that
// reach one file by different paths give equal ids. A missing file, or one that is not regular,
// gives none.
std::optional<std::pair<dev_t, ino_t>> SettingsFileId(const std::string& binFolder) {
    struct stat info {};
    const std::string file = SettingsFileFound(binFolder);
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return std::pair(info.st_dev, info.st_ino);
}

// Where a default that is none of the search's installs comes from.
std::string DefaultOrigin(settings::FolderSource source) {
    return source == settings::FolderSource::ProgramFiles ? "programfiles" : "remembered";
}

}  // namespace

std::string SettingsFileFound(const std::string& binFolder) {
    const std::string path = settings::SettingsFilePath(binFolder);
    const std::optional<std::filesystem::path> found = ini::ResolveIgnoringCase(path);
    // With no match on disk the path comes back as built, so callers still have a name to print or
    // to try.
    return found ? found->string() : path;
}

bool SameSettingsFile(const std::string& binFolder, const std::string& otherBinFolder) {
    const auto id = SettingsFileId(binFolder);
    // Without the first test, two folders that both lack the file would compare equal, as two
    // empty optionals do.
    return id && id == SettingsFileId(otherBinFolder);
}

bool ChoiceDue(const GameList& list) {
    return list.defaultSource == settings::FolderSource::FirstFound && list.games.size() > 1;
}

GameList Find(locate::Notes notes) {
    locate::SearchResult found =
        locate::Search(locate::SearchPlacesFromEnvironment(), locate::kSearchTimeBudget, notes);
    GameList list;
    // This loop must run before found.games is moved from below. No entry is marked yet, since the
    // default is not known here.
    for (const locate::GameInstall& install : found.games) {
        list.games.push_back({std::string(locate::OriginName(install.origin)), install.gameFolder,
                              settings::BinFolderOf(install.gameFolder),
                              locate::SteamAppId(install), false});
    }
    list.notes = std::move(found.notes);
    // The default as the window works it out, from this search's answer rather than another.
    const settings::GameFolders folders = settings::GameFoldersAmong(std::move(found.games));
    list.defaultBinFolder = folders.defaultFolder;
    list.defaultSource = folders.source;
    const auto id = SettingsFileId(list.defaultBinFolder);
    // A default without a settings file marks and adds nothing, though its folder and source stay
    // in the list.
    if (!id) {
        return list;
    }
    for (ListedGame& game : list.games) {
        // Only the first entry that shares the file is marked, so at most one is the default.
        if (SettingsFileId(game.binFolder) == id) {
            game.isDefault = true;
            return list;
        }
    }
    const std::filesystem::path bin(list.defaultBinFolder);
    list.games.push_back({DefaultOrigin(folders.source), bin.parent_path(), list.defaultBinFolder,
                          std::nullopt, true});
    return list;
}

}  // namespace game_list
