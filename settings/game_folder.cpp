#include "settings/game_folder.h"

#include <QPromise>
#include <QThreadPool>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

#include "settings/remembered_folder.h"

namespace settings {
namespace {

// What the default game folder is made from.
struct Inputs {
    std::optional<std::string> programFiles;
    locate::SearchPlaces places;
};

Inputs InputsFromEnvironment() {
    const char* programFiles = std::getenv("ProgramFiles");
    return {programFiles != nullptr ? std::optional<std::string>(programFiles) : std::nullopt,
            locate::SearchPlacesFromEnvironment()};
}

std::string UnderProgramFiles(const std::optional<std::string>& programFiles) {
    return programFiles.value_or("") + "/" + kGameFolderName + "/bin";
}

// The default game folder when it is known without the search: the programs folder's, then the
// remembered one.
std::optional<std::string> QuickGameFolder(const Inputs& inputs) {
    std::string underProgramFiles = UnderProgramFiles(inputs.programFiles);
    if (inputs.programFiles && locate::HoldsSettingsFile(underProgramFiles)) {
        return underProgramFiles;
    }
    return RememberedGameFolder(inputs.places);
}

std::string DefaultGameFolder(const Inputs& inputs, const GameSearch& search) {
    if (std::optional<std::string> quick = QuickGameFolder(inputs)) {
        return *quick;
    }
    // The search is made only when the quicker places had nothing.
    const std::vector<locate::GameInstall> installs = search(inputs.places);
    if (!installs.empty()) {
        return (installs.front().gameFolder / "bin").string();
    }
    return UnderProgramFiles(inputs.programFiles);
}

struct Prepared {
    std::mutex mutex;
    Inputs inputs;
    std::optional<QFuture<std::string>> folder;
};

Prepared& ThePrepared() {
    static Prepared prepared;
    return prepared;
}

// Starts the work on the application's thread pool, whose threads a process's end waits for.
void Prepare(Prepared& prepared, GameSearch search) {
    if (prepared.folder) {
        return;
    }
    // The environment is read here: the thread reads no variable another thread may be setting.
    prepared.inputs = InputsFromEnvironment();
    if (!search) {
        search = [](const locate::SearchPlaces& places) { return locate::FindGames(places); };
    }
    auto promise = std::make_shared<QPromise<std::string>>();
    promise->start();
    prepared.folder = promise->future();
    QThreadPool::globalInstance()->start(
        [promise, inputs = prepared.inputs, search = std::move(search)] {
            promise->addResult(DefaultGameFolder(inputs, search));
            promise->finish();
        });
}

// What was prepared, taken: the next call prepares afresh.
std::pair<Inputs, QFuture<std::string>> TakePrepared() {
    Prepared& prepared = ThePrepared();
    const std::lock_guard lock(prepared.mutex);
    Prepare(prepared, {});
    QFuture<std::string> folder = *std::exchange(prepared.folder, std::nullopt);
    return {std::move(prepared.inputs), std::move(folder)};
}

}  // namespace

void PrepareDefaultGameFolder(GameSearch search) {
    Prepared& prepared = ThePrepared();
    const std::lock_guard lock(prepared.mutex);
    Prepare(prepared, std::move(search));
}

std::string DefaultGameFolder() {
    return TakePrepared().second.result();
}

StartFolder TakeStartFolder() {
    auto [inputs, folder] = TakePrepared();
    if (folder.isFinished()) {
        return {folder.result(), std::nullopt};
    }
    if (std::optional<std::string> quick = QuickGameFolder(inputs)) {
        return {std::move(*quick), std::nullopt};
    }
    return {UnderProgramFiles(inputs.programFiles), std::move(folder)};
}

std::string DefaultGameFolder(const std::optional<std::string>& programFiles,
                              const locate::SearchPlaces& places) {
    return DefaultGameFolder(
        Inputs{programFiles, places},
        [](const locate::SearchPlaces& searched) { return locate::FindGames(searched); });
}

std::string FolderPrompt() {
    return std::string("Select the game folder (") + kGameFolderName +
           ") in the list below, then click OK.";
}

}  // namespace settings
