#pragma once

#include <chrono>
#include <cstddef>

// What one game search may cost, whatever the home folder holds: how long it runs, how much of a
// folder it looks at, how many launcher files it reads and how much work each may take. Past a
// bound the search passes over what is left and keeps what it found.
namespace locate {

// The whole search gives up after this much of its own processor time, or this many times as
// long on the clock (a slow disk, a busy machine or a lowered priority holding it up).
inline constexpr std::chrono::milliseconds kSearchTimeBudget{1000};
inline constexpr int kSearchClockFactor = 5;

// A folder's entries read, in the order the file system lists them; the rest are never looked at.
inline constexpr std::size_t kMaxEntriesRead = 16384;

// Of those, the folders of one place taken, the first in byte order of their names: the
// prefixes of a launcher's folder or of a Steam library's compatdata, say.
inline constexpr std::size_t kMaxFoldersPerPlace = 4096;

// The launcher files read from one folder, the first in byte order of their names.
inline constexpr std::size_t kMaxLauncherFiles = 256;

// Launcher files larger than this are not read at all.
inline constexpr std::size_t kLauncherFileCap = 4 * 1024 * 1024;

// The prefixes or libraries taken from one launcher file, in its order.
inline constexpr std::size_t kMaxPathsPerFile = 64;

// A path a launcher names that is this long or longer is passed over before it becomes a path
// object: no system call takes it (PATH_MAX), and its parts would cost time and memory.
inline constexpr std::size_t kMaxPathLength = 4096;

// YAML and JSON launcher files: a file parsed into more values (events, tokens) than this, nested
// deeper, or holding a longer text, is passed over once the parser gets there.
inline constexpr std::size_t kMaxParsedValues = 10000;
inline constexpr std::size_t kMaxParsedDepth = 64;
inline constexpr std::size_t kMaxParsedText = 64 * 1024;

// The processor time the calling thread has used, by each platform's clock of it.
std::chrono::nanoseconds ThreadProcessorTime();

// When the search must stop: once the thread it runs on has used its budget of processor time,
// or the clock has run kSearchClockFactor times as long. The processor time, dear to read, is
// read only once the clock has passed the budget: a thread cannot have used more before.
class Deadline {
public:
    explicit Deadline(std::chrono::nanoseconds budget)
        : processorEnd_(ThreadProcessorTime() + budget),
          budgetOnClock_(std::chrono::steady_clock::now() + budget),
          clockEnd_(std::chrono::steady_clock::now() + budget * kSearchClockFactor) {}

    bool Passed() const {
        const auto now = std::chrono::steady_clock::now();
        return now >= clockEnd_ ||
               (now >= budgetOnClock_ && ThreadProcessorTime() >= processorEnd_);
    }

private:
    std::chrono::nanoseconds processorEnd_;
    std::chrono::steady_clock::time_point budgetOnClock_;
    std::chrono::steady_clock::time_point clockEnd_;
};

}  // namespace locate
