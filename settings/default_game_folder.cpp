/*
 * Settles the default game folder by trying the cheap places before the costly one.
 * QuickGameFolders looks at two known places; when both fail, FromSearch chooses among the
 * installs, starting from the fallback that NothingFound builds. DefaultGameFolder calls the
 * search only at that point, whereas WindowGameFolders receives the installs from its caller.
 */
#include "settings/default_game_folder.h"

#include <utility>

#include "locate/game_files.h"
#include "settings/language_file.h"
#include "settings/remembered_folder.h"

namespace settings {
namespace {

std::string UnderProgramFiles(const std::optional<std::string>& programFiles) {
    return BinFolderIn(programFiles.value_or("") + kPathSeparator +
                       std::string(locate::kGameFolderName));
}

// The folders when the quicker places had nothing: the first install's, if any.
GameFolders FromSearch(const DefaultFolderPlaces& places,
                       std::vector<locate::GameInstall> installs) {
    // Starting from the fallback keeps defaultFolder filled when the list of installs is empty.
    GameFolders folders = NothingFound(places);
    if (!installs.empty()) {
        // The first install must be read before the vector is moved from below.
        folders.defaultFolder = BinFolderOf(installs.front().gameFolder);
        folders.source = FolderSource::FirstFound;
    }
    folders.installs = std::move(installs);
    return folders;
}

}  // namespace

GameFolders NothingFound(const DefaultFolderPlaces& places) {
    return {{}, UnderProgramFiles(places.programFiles), FolderSource::Nothing};
}

std::optional<GameFolders> QuickGameFolders(const DefaultFolderPlaces& places) {
    std::string underProgramFiles = UnderProgramFiles(places.programFiles);
    // An unset ProgramFiles skips the check, so a settings file under the bare joined path does
    // not count as found there.
    if (places.programFiles && HoldsSettingsFile(underProgramFiles)) {
        return GameFolders{{}, std::move(underProgramFiles), FolderSource::ProgramFiles};
    }
    if (std::optional<std::string> remembered = RememberedGameFolder(places.toolSettingsFile)) {
        return GameFolders{{}, std::move(*remembered), FolderSource::Remembered};
    }
    return std::nullopt;
}

std::string DefaultGameFolder(const DefaultFolderPlaces& places, const InstallSearch& search) {
    if (std::optional<GameFolders> quick = QuickGameFolders(places)) {
        return std::move(quick->defaultFolder);
    }
    return FromSearch(places, search()).defaultFolder;
}

GameFolders WindowGameFolders(const DefaultFolderPlaces& places,
                              std::vector<locate::GameInstall> installs) {
    std::optional<GameFolders> quick = QuickGameFolders(places);
    if (!quick) {
        return FromSearch(places, std::move(installs));
    }
    // A quick answer comes with no installs; they are added here, and the default and its source
    // stay as they were.
    quick->installs = std::move(installs);
    return std::move(*quick);
}

}  // namespace settings
