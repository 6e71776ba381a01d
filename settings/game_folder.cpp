#include "settings/game_folder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QPromise>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

#include "settings/remembered_folder.h"

namespace settings {
namespace {

// The niceness of the thread that searches while the window starts: where the processor is
// busy, the window's start comes first. The search's budget counts its own processor time, so
// that this delays its answer without cutting it short.
constexpr int kSearchNiceness = 10;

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
    // Joined before another search starts, and when the process ends.
    std::jthread thread;
};

Prepared& ThePrepared() {
    static Prepared prepared;
    return prepared;
}

GameSearch SearchOrDefault(GameSearch search) {
    if (search) {
        return search;
    }
    return [](const locate::SearchPlaces& places) { return locate::FindGames(places); };
}

QFuture<std::string> Prepare(Prepared& prepared, GameSearch search) {
    if (prepared.folder) {
        return *prepared.folder;
    }
    // The environment is read here: the thread reads no variable another thread may be setting.
    prepared.inputs = InputsFromEnvironment();
    QPromise<std::string> promise;
    promise.start();
    prepared.folder = promise.future();
    prepared.thread = std::jthread([promise = std::move(promise), inputs = prepared.inputs,
                                    search = SearchOrDefault(std::move(search))]() mutable {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kSearchNiceness);
        promise.addResult(DefaultGameFolder(inputs, search));
        promise.finish();
    });
    return *prepared.folder;
}

// What was prepared, taken, so that the next call prepares afresh; nothing when nothing was.
std::optional<std::pair<Inputs, QFuture<std::string>>> TakePrepared() {
    Prepared& prepared = ThePrepared();
    const std::lock_guard lock(prepared.mutex);
    if (!prepared.folder) {
        return std::nullopt;
    }
    QFuture<std::string> folder = *std::exchange(prepared.folder, std::nullopt);
    return std::pair(std::move(prepared.inputs), std::move(folder));
}

}  // namespace

QFuture<std::string> PrepareDefaultGameFolder(GameSearch search) {
    Prepared& prepared = ThePrepared();
    const std::lock_guard lock(prepared.mutex);
    return Prepare(prepared, std::move(search));
}

std::string DefaultGameFolder() {
    if (auto prepared = TakePrepared()) {
        return prepared->second.result();
    }
    return DefaultGameFolder(InputsFromEnvironment(), SearchOrDefault({}));
}

StartFolder TakeStartFolder() {
    PrepareDefaultGameFolder();
    auto [inputs, folder] = *TakePrepared();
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
