#include "settings/game_folder_windows.h"

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "settings/remembered_folder.h"
#include "text/path_text.h"

namespace settings {
namespace {

// The priority of the thread that searches while the window starts: where the processor is
// busy, the window's start comes first. The search's budget counts its own processor time, so
// that this delays its answer without cutting it short.
constexpr int kSearchPriority = THREAD_PRIORITY_BELOW_NORMAL;

// What the default game folder is made from.
struct Inputs {
    locate::WindowsPlaces places;
    std::filesystem::path toolSettingsFile;
};

Inputs InputsFromSystem() {
    return {locate::WindowsPlacesFromSystem(), ToolSettingsFile()};
}

// The places before the search.
DefaultFolderPlaces FolderPlaces(const Inputs& inputs) {
    const std::optional<std::wstring>& programFiles = inputs.places.programFiles;
    return {programFiles ? std::optional(text::PathText(*programFiles)) : std::nullopt,
            inputs.toolSettingsFile};
}

// For the window, which offers every install: the search is made whatever gives the default.
GameFolders SearchedFolders(const Inputs& inputs, const GameSearch& search) {
    return WindowGameFolders(FolderPlaces(inputs), search(inputs.places));
}

GameSearch SearchOrDefault(GameSearch search) {
    if (search) {
        return search;
    }
    return [](const locate::WindowsPlaces& places) { return locate::FindGames(places); };
}

// The search prepared for the window, from its start until its answer is taken.
struct Prepared {
    std::mutex mutex;
    std::condition_variable answerIn;
    bool running = false;  // a search was started and its answer is not taken yet
    Inputs inputs;
    std::optional<GameFolders> answer;
    // Called on the search's thread once the answer is in, for the window waiting for it.
    std::function<void()> answered;
    // Joined once its answer is taken, and when the process ends. Last, so that it goes first.
    std::jthread thread;
};

Prepared& ThePrepared() {
    static Prepared prepared;
    return prepared;
}

void Prepare(Prepared& prepared, GameSearch search, std::function<void()> answered) {
    if (prepared.running) {
        return;
    }
    // The environment is read here: the thread reads no variable another thread may be setting.
    prepared.inputs = InputsFromSystem();
    prepared.running = true;
    prepared.answer.reset();
    prepared.answered = std::move(answered);
    prepared.thread = std::jthread(
        [&prepared, inputs = prepared.inputs, search = SearchOrDefault(std::move(search))] {
            ::SetThreadPriority(::GetCurrentThread(), kSearchPriority);
            GameFolders found = SearchedFolders(inputs, search);
            std::function<void()> tell;
            {
                const std::lock_guard lock(prepared.mutex);
                prepared.answer = std::move(found);
                tell = std::move(prepared.answered);
            }
            prepared.answerIn.notify_all();
            if (tell) {
                tell();
            }
        });
}

// Joins the thread of an answer taken, which ends once it has given it; the search's own thread,
// should it take its answer itself, is let go instead, ending by itself.
void EndThread(std::jthread thread) {
    if (!thread.joinable()) {
        return;
    }
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();
    } else {
        thread.join();
    }
}

// The answer, taken so that the next call prepares afresh, with the thread that gave it, to be
// joined outside the lock.
GameFolders TakeAnswer(Prepared& prepared, std::jthread& thread) {
    prepared.running = false;
    thread = std::move(prepared.thread);
    return *std::exchange(prepared.answer, std::nullopt);
}

}  // namespace

void PrepareGameFolders(GameSearch search, std::function<void()> answered) {
    Prepared& prepared = ThePrepared();
    const std::lock_guard lock(prepared.mutex);
    Prepare(prepared, std::move(search), std::move(answered));
}

std::string DefaultGameFolder() {
    Prepared& prepared = ThePrepared();
    std::jthread thread;
    std::unique_lock lock(prepared.mutex);
    if (prepared.running) {
        prepared.answerIn.wait(lock, [&prepared] { return prepared.answer.has_value(); });
        GameFolders answer = TakeAnswer(prepared, thread);
        lock.unlock();
        EndThread(std::move(thread));
        return std::move(answer.defaultFolder);
    }
    lock.unlock();
    const Inputs inputs = InputsFromSystem();
    return DefaultGameFolder(FolderPlaces(inputs),
                             [&inputs] { return locate::FindGames(inputs.places); });
}

StartFolders TakeStartFolders(std::function<void()> answered) {
    Prepared& prepared = ThePrepared();
    PrepareGameFolders();
    std::jthread thread;
    std::unique_lock lock(prepared.mutex);
    if (prepared.answer) {
        GameFolders answer = TakeAnswer(prepared, thread);
        lock.unlock();
        EndThread(std::move(thread));
        return {std::move(answer), false};
    }
    prepared.answered = std::move(answered);
    const DefaultFolderPlaces places = FolderPlaces(prepared.inputs);
    lock.unlock();
    return {QuickGameFolders(places).value_or(NothingFound(places)), true};
}

std::optional<GameFolders> TakeSearchedFolders() {
    Prepared& prepared = ThePrepared();
    std::jthread thread;
    std::unique_lock lock(prepared.mutex);
    if (!prepared.running || !prepared.answer) {
        return std::nullopt;
    }
    GameFolders answer = TakeAnswer(prepared, thread);
    lock.unlock();
    EndThread(std::move(thread));
    return answer;
}

std::optional<std::string> QuickDefaultGameFolder() {
    std::optional<GameFolders> quick = QuickGameFolders(FolderPlaces(InputsFromSystem()));
    return quick ? std::optional(std::move(quick->defaultFolder)) : std::nullopt;
}

GameFolders GameFoldersAmong(std::vector<locate::GameInstall> installs) {
    return WindowGameFolders(FolderPlaces(InputsFromSystem()), std::move(installs));
}

std::string DefaultGameFolder(const locate::WindowsPlaces& places,
                              const std::filesystem::path& toolSettingsFile) {
    return DefaultGameFolder(FolderPlaces({places, toolSettingsFile}),
                             [&places] { return locate::FindGames(places); });
}

}  // namespace settings
