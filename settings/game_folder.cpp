#include "settings/game_folder.h"

#include <cstdlib>
#include <future>
#include <mutex>

#include "settings/remembered_folder.h"

namespace settings {
namespace {

std::optional<std::string> ProgramFilesFromEnvironment() {
    const char* programFiles = std::getenv("ProgramFiles");
    return programFiles != nullptr ? std::optional<std::string>(programFiles) : std::nullopt;
}

struct Prepared {
    std::mutex mutex;
    std::future<std::string> folder;
};

Prepared& ThePrepared() {
    static Prepared prepared;
    return prepared;
}

}  // namespace

void PrepareDefaultGameFolder() {
    // The environment is read here: the thread reads no variable another thread may be setting.
    auto work = [programFiles = ProgramFilesFromEnvironment(),
                 places = locate::SearchPlacesFromEnvironment()] {
        return DefaultGameFolder(programFiles, places);
    };
    Prepared& prepared = ThePrepared();
    const std::lock_guard lock(prepared.mutex);
    if (!prepared.folder.valid()) {
        prepared.folder = std::async(std::launch::async, std::move(work));
    }
}

std::string DefaultGameFolder() {
    std::future<std::string> folder;
    {
        Prepared& prepared = ThePrepared();
        const std::lock_guard lock(prepared.mutex);
        folder = std::move(prepared.folder);
    }
    if (folder.valid()) {
        return folder.get();
    }
    return DefaultGameFolder(ProgramFilesFromEnvironment(), locate::SearchPlacesFromEnvironment());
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
