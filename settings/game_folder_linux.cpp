#include "settings/game_folder_linux.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QPromise>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

#include "settings/tool_settings_file_linux.h"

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

// The places before the search.
DefaultFolderPlaces FolderPlaces(const Inputs& inputs) {
    return {inputs.programFiles, ToolSettingsFile(inputs.places)};
}

// For the window, which offers every install: the search is made whatever gives the default.
GameFolders SearchedFolders(const Inputs& inputs, const GameSearch& search) {
    return WindowGameFolders(FolderPlaces(inputs), search(inputs.places));
}

struct Prepared {
    std::mutex mutex;
    Inputs inputs;
    std::optional<QFuture<GameFolders>> folders;
    // Joined once its answer is in and the window asks (EndAnsweredSearch), before another search
    // starts, and when the process ends.
    std::jthread thread;
    // The answer of the thread's search, taken or not, to tell when it is in.
    QFuture<GameFolders> threadAnswer;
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

QFuture<GameFolders> Prepare(Prepared& prepared, GameSearch search) {
    if (prepared.folders) {
        return *prepared.folders;
    }
    // The environment is read here: the thread reads no variable another thread may be setting.
    prepared.inputs = InputsFromEnvironment();
    QPromise<GameFolders> promise;
    promise.start();
    prepared.folders = promise.future();
    prepared.threadAnswer = *prepared.folders;
    prepared.thread = std::jthread([promise = std::move(promise), inputs = prepared.inputs,
                                    search = SearchOrDefault(std::move(search))]() mutable {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kSearchNiceness);
        promise.addResult(SearchedFolders(inputs, search));
        promise.finish();
    });
    return *prepared.folders;
}

// What was prepared, taken, so that the next call prepares afresh; nothing when nothing was.
std::optional<std::pair<Inputs, QFuture<GameFolders>>> TakePrepared() {
    Prepared& prepared = ThePrepared();
    const std::lock_guard lock(prepared.mutex);
    if (!prepared.folders) {
        return std::nullopt;
    }
    QFuture<GameFolders> folders = *std::exchange(prepared.folders, std::nullopt);
    return std::pair(std::move(prepared.inputs), std::move(folders));
}

}  // namespace

QFuture<GameFolders> PrepareGameFolders(GameSearch search) {
    Prepared& prepared = ThePrepared();
    const std::lock_guard lock(prepared.mutex);
    return Prepare(prepared, std::move(search));
}

std::string DefaultGameFolder() {
    if (auto prepared = TakePrepared()) {
        return prepared->second.result().defaultFolder;
    }
    const Inputs inputs = InputsFromEnvironment();
    return DefaultGameFolder(FolderPlaces(inputs),
                             [&inputs] { return locate::FindGames(inputs.places); });
}

StartFolders TakeStartFolders() {
    PrepareGameFolders();
    auto [inputs, folders] = *TakePrepared();
    if (folders.isFinished()) {
        EndAnsweredSearch();
        return {folders.result(), std::nullopt};
    }
    const DefaultFolderPlaces places = FolderPlaces(inputs);
    return {QuickGameFolders(places).value_or(NothingFound(places)), std::move(folders)};
}

void EndAnsweredSearch() {
    Prepared& prepared = ThePrepared();
    const std::lock_guard lock(prepared.mutex);
    if (prepared.thread.joinable() && prepared.threadAnswer.isFinished()) {
        prepared.thread.join();
    }
}

std::optional<std::string> QuickDefaultGameFolder() {
    std::optional<GameFolders> quick = QuickGameFolders(FolderPlaces(InputsFromEnvironment()));
    return quick ? std::optional(std::move(quick->defaultFolder)) : std::nullopt;
}

GameFolders GameFoldersAmong(std::vector<locate::GameInstall> installs) {
    return WindowGameFolders(FolderPlaces(InputsFromEnvironment()), std::move(installs));
}

std::string DefaultGameFolder(const std::optional<std::string>& programFiles,
                              const locate::SearchPlaces& places) {
    return DefaultGameFolder(DefaultFolderPlaces{programFiles, ToolSettingsFile(places)},
                             [&places] { return locate::FindGames(places); });
}

}  // namespace settings
