#include "settings/game_folder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QPromise>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

#include "settings/language_file.h"
#include "settings/remembered_folder.h"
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

std::string UnderProgramFiles(const std::optional<std::string>& programFiles) {
    return BinFolderIn(programFiles.value_or("") + kPathSeparator +
                       std::string(locate::kGameFolderName));
}

// The default game folder when it is known without the search: the programs folder's, then the
// remembered one.
std::optional<GameFolders> QuickGameFolder(const Inputs& inputs) {
    std::string underProgramFiles = UnderProgramFiles(inputs.programFiles);
    if (inputs.programFiles && HoldsSettingsFile(underProgramFiles)) {
        return GameFolders{{}, std::move(underProgramFiles), FolderSource::ProgramFiles};
    }
    if (std::optional<std::string> remembered =
            RememberedGameFolder(ToolSettingsFile(inputs.places))) {
        return GameFolders{{}, std::move(*remembered), FolderSource::Remembered};
    }
    return std::nullopt;
}

GameFolders NothingFound(const Inputs& inputs) {
    return {{}, UnderProgramFiles(inputs.programFiles), FolderSource::Nothing};
}

GameFolders FromSearch(const Inputs& inputs, std::vector<locate::GameInstall> installs) {
    GameFolders folders = NothingFound(inputs);
    if (!installs.empty()) {
        folders.defaultFolder = BinFolderOf(installs.front().gameFolder);
        folders.source = FolderSource::FirstFound;
    }
    folders.installs = std::move(installs);
    return folders;
}

// For the command line: the search is made only when the quicker places had nothing.
std::string DefaultGameFolder(const Inputs& inputs, const GameSearch& search) {
    if (std::optional<GameFolders> quick = QuickGameFolder(inputs)) {
        return quick->defaultFolder;
    }
    return FromSearch(inputs, search(inputs.places)).defaultFolder;
}

// For the window, which offers every install: the search is made whatever gives the default.
GameFolders WindowGameFolders(const Inputs& inputs, const GameSearch& search) {
    std::optional<GameFolders> quick = QuickGameFolder(inputs);
    GameFolders found = FromSearch(inputs, search(inputs.places));
    if (quick) {
        quick->installs = std::move(found.installs);
        return std::move(*quick);
    }
    return found;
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
        promise.addResult(WindowGameFolders(inputs, search));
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
    return DefaultGameFolder(InputsFromEnvironment(), SearchOrDefault({}));
}

StartFolders TakeStartFolders() {
    PrepareGameFolders();
    auto [inputs, folders] = *TakePrepared();
    if (folders.isFinished()) {
        EndAnsweredSearch();
        return {folders.result(), std::nullopt};
    }
    std::optional<GameFolders> quick = QuickGameFolder(inputs);
    return {quick ? std::move(*quick) : NothingFound(inputs), std::move(folders)};
}

void EndAnsweredSearch() {
    Prepared& prepared = ThePrepared();
    const std::lock_guard lock(prepared.mutex);
    if (prepared.thread.joinable() && prepared.threadAnswer.isFinished()) {
        prepared.thread.join();
    }
}

std::optional<std::string> QuickDefaultGameFolder() {
    std::optional<GameFolders> quick = QuickGameFolder(InputsFromEnvironment());
    return quick ? std::optional(std::move(quick->defaultFolder)) : std::nullopt;
}

GameFolders GameFoldersAmong(std::vector<locate::GameInstall> installs) {
    return WindowGameFolders(InputsFromEnvironment(),
                             [&installs](const locate::SearchPlaces&) { return installs; });
}

std::string DefaultGameFolder(const std::optional<std::string>& programFiles,
                              const locate::SearchPlaces& places) {
    return DefaultGameFolder(
        Inputs{programFiles, places},
        [](const locate::SearchPlaces& searched) { return locate::FindGames(searched); });
}

}  // namespace settings
