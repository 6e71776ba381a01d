#include "app/game_list.h"

#include <system_error>
#include <utility>

#include "ini/ini_file.h"
#include "locate/origins.h"
#include "settings/default_game_folder.h"
#include "settings/language_file.h"
#include "text/path_text.h"

namespace game_list {
namespace {

// The settings file of a bin folder as it is found; nothing when its folder is missing.
std::optional<std::filesystem::path> ResolvedSettingsFile(const std::string& binFolder) {
    const auto file = text::PathFromUtf8(settings::SettingsFilePath(binFolder));
    return file ? ini::ResolveIgnoringCase(*file) : std::nullopt;
}

// The same, when it is a regular file.
std::optional<std::filesystem::path> RegularSettingsFile(const std::string& binFolder) {
    std::optional<std::filesystem::path> file = ResolvedSettingsFile(binFolder);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        return std::nullopt;
    }
    return file;
}

// Whether a file and a bin folder's settings file are one file, whatever names they go by.
bool IsSettingsFileOf(const std::filesystem::path& file, const std::string& binFolder) {
    const std::optional<std::filesystem::path> other = RegularSettingsFile(binFolder);
    std::error_code error;
    return other && std::filesystem::equivalent(file, *other, error);
}

// Where a default that is none of the search's installs comes from.
std::string DefaultOrigin(settings::FolderSource source) {
    return source == settings::FolderSource::ProgramFiles ? "programfiles" : "remembered";
}

}  // namespace

std::string SettingsFileFound(const std::string& binFolder) {
    const std::optional<std::filesystem::path> found = ResolvedSettingsFile(binFolder);
    return found ? text::PathText(*found) : settings::SettingsFilePath(binFolder);
}

bool SameSettingsFile(const std::string& binFolder, const std::string& otherBinFolder) {
    const std::optional<std::filesystem::path> file = RegularSettingsFile(binFolder);
    return file && IsSettingsFileOf(*file, otherBinFolder);
}

bool ChoiceDue(const GameList& list) {
    return list.defaultSource == settings::FolderSource::FirstFound && list.games.size() > 1;
}

GameList Find(locate::Notes notes) {
    Searched found = Search(notes);
    GameList list;
    for (const locate::GameInstall& install : found.installs) {
        list.games.push_back({std::string(locate::OriginName(install.origin)), install.gameFolder,
                              settings::BinFolderOf(install.gameFolder), SteamAppIdOf(install),
                              false});
    }
    list.notes = std::move(found.notes);
    // The default as the window works it out, from this search's answer rather than another.
    const settings::GameFolders folders = settings::GameFoldersAmong(std::move(found.installs));
    list.defaultBinFolder = folders.defaultFolder;
    list.defaultSource = folders.source;
    const std::optional<std::filesystem::path> defaultFile =
        RegularSettingsFile(list.defaultBinFolder);
    if (!defaultFile) {
        return list;
    }
    for (ListedGame& game : list.games) {
        if (IsSettingsFileOf(*defaultFile, game.binFolder)) {
            game.isDefault = true;
            return list;
        }
    }
    const std::filesystem::path bin = text::PathFromUtf8(list.defaultBinFolder).value_or("");
    list.games.push_back({DefaultOrigin(folders.source), bin.parent_path(), list.defaultBinFolder,
                          std::nullopt, true});
    return list;
}

}  // namespace game_list
