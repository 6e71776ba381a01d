#include "settings/game_folder.h"

#include <cstdlib>

#include "settings/remembered_folder.h"

namespace settings {

std::string DefaultGameFolder() {
    const char* programFiles = std::getenv("ProgramFiles");
    return DefaultGameFolder(
        programFiles != nullptr ? std::optional<std::string>(programFiles) : std::nullopt,
        locate::SearchPlacesFromEnvironment());
}

std::string DefaultGameFolder(const std::optional<std::string>& programFiles,
                              const locate::SearchPlaces& places) {
    const std::string underProgramFiles =
        programFiles.value_or("") + "/" + kGameFolderName + "/bin";
    if (programFiles && locate::HoldsSettingsFile(underProgramFiles)) {
        return underProgramFiles;
    }
    if (std::optional<std::string> remembered = RememberedGameFolder(places)) {
        return *remembered;
    }
    // The search is made only when the quicker places had nothing.
    const std::vector<locate::GameInstall> installs = locate::FindGames(places);
    if (!installs.empty()) {
        return (installs.front().gameFolder / "bin").string();
    }
    return underProgramFiles;
}

std::string FolderPrompt() {
    return std::string("Select the game folder (") + kGameFolderName +
           ") in the list below, then click OK.";
}

}  // namespace settings
