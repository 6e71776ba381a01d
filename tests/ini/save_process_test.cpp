// Saves and the processes around them: temporary files that dead writers left, writers killed
// mid-save, and files too large for the memory a save may use.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "ini/ini_profile.h"
#include "tests/support/child_output.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Listing;
using testing_support::ReadBytes;
using testing_support::RunInChild;
using testing_support::TempDir;

const std::string kEnglish = "; game\n[OV3_INIT]\nLanguage=English\nSound=1\n";

std::string FileWith(const std::string& language) {
    return ini::WriteIniValue(kEnglish, "OV3_INIT", "Language", language);
}

// A process id that no process has any more.
pid_t DeadProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// ---- Temporary files left behind ------------------------------------------------------------

TEST(StaleTemporaries, NextSaveRemovesThoseOfDeadProcessesOnly) {
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", kEnglish);
    const std::string dead = std::to_string(DeadProcess());
    const std::string live = std::to_string(::getppid());
    const struct {
        std::string name;
        bool kept;
    } entries[] = {
        {".OV3Init.ini." + dead + ".0.tmp", false},
        {".OV3Init.ini." + dead + ".17.tmp", false},
        {".OV3Init.ini." + live + ".0.tmp", true},  // its writer may still be at work
        {".OV3Init.ini." + std::to_string(::getpid()) + ".99.tmp", true},
        {".Other.ini." + dead + ".0.tmp", true},   // another file's
        {"OV3Init.ini." + dead + ".0.tmp", true},  // not a name the save gives
        {".OV3Init.ini." + dead + ".tmp", true},
        {".OV3Init.ini.x" + dead + ".0.tmp", true},
        {".OV3Init.ini." + dead + ".0.tmp.bak", true},
    };
    std::vector<std::string> expected = {"OV3Init.ini"};
    for (const auto& entry : entries) {
        folder.Write(entry.name, "half a copy");
        if (entry.kept) {
            expected.push_back(entry.name);
        }
    }
    std::sort(expected.begin(), expected.end());

    EXPECT_EQ(ini::WriteProfileValue("OV3_INIT", "Language", "German", file.string()),
              std::nullopt);

    EXPECT_EQ(Listing(folder.Path()), expected);
    EXPECT_EQ(ReadBytes(file), FileWith("German"));
}

// ---- Writers killed mid-save ----------------------------------------------------------------

// Starts args[0], looked up in PATH, with the arguments args and the given file actions; its
// process id, or -1 when it could not start.
pid_t Spawn(std::vector<std::string> args, const posix_spawn_file_actions_t& actions) {
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    return ::posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), environ) == 0 ? pid
                                                                                            : -1;
}

// The test writer saving two values in turn, started and killed at a random moment.
class LoopingWriter {
public:
    LoopingWriter(const fs::path& file, const std::string& first, const std::string& second) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        pid_ = Spawn({INI_WRITER_PATH, file.string(), first, second, "--loop"}, actions);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = out[0];
    }
    ~LoopingWriter() {
        Kill();
        ::close(output_);
    }
    LoopingWriter(const LoopingWriter&) = delete;
    LoopingWriter& operator=(const LoopingWriter&) = delete;

    pid_t Pid() const { return pid_; }

    // Waits for the first whole save, so every kill finds it at work.
    bool Started() {
        char line[8] = {};
        return pid_ > 0 && ::read(output_, line, 7) == 7 && std::string(line) == "started";
    }

    void Kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

// A save from one language to another, in place or through a copy.
struct SaveCase {
    const char* name;
    bool secondLink;  // a hard link makes the save write in place
    const char* before;
    const char* after;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class KilledWriterTest : public testing::TestWithParam<SaveCase> {};

// One of the texts as a save leaves it: the shorter may be followed by the blanks an in-place
// save writes over the old text's end before it cuts the file, which read as nothing.
bool IsWhole(const std::string& bytes, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        if (bytes.starts_with(text) &&
            bytes.find_first_not_of(' ', text.size()) == std::string::npos) {
            return true;
        }
    }
    return false;
}

// 200 writers, each killed at a random moment once it has saved once: the file always holds the
// one value or the other, whole, and the only temporary file left is the last writer's.
TEST_P(KilledWriterTest, EveryFileWholeAndNoOlderTemporaryLeft) {
    const SaveCase& c = GetParam();
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", FileWith(c.before));
    if (c.secondLink) {
        fs::create_hard_link(file, folder.Path() / "OV3Init.bak");
    }
    const std::vector<std::string> whole = {FileWith(c.before), FileWith(c.after)};
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> moment(0, 3000);  // microseconds after the first save
    int torn = 0;
    int older = 0;
    for (int kill = 0; kill < 200; ++kill) {
        LoopingWriter writer(file, c.before, c.after);
        ASSERT_TRUE(writer.Started()) << "kill " << kill;
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        const pid_t pid = writer.Pid();
        writer.Kill();

        const std::string bytes = ReadBytes(file);
        torn += !IsWhole(bytes, whole);
        const std::string own = ".OV3Init.ini." + std::to_string(pid) + ".";
        for (const std::string& name : Listing(folder.Path())) {
            older += name.starts_with(".OV3Init.ini.") && !name.starts_with(own);
        }
    }
    EXPECT_EQ(torn, 0) << "saves whose file was not whole";
    EXPECT_EQ(older, 0) << "temporary files of writers killed before the last";

    ASSERT_EQ(ini::WriteProfileValue("OV3_INIT", "Language", "Spanish", file.string()),
              std::nullopt);
    const std::vector<std::string> names =
        c.secondLink ? std::vector<std::string>{"OV3Init.bak", "OV3Init.ini"}
                     : std::vector<std::string>{"OV3Init.ini"};
    EXPECT_EQ(Listing(folder.Path()), names);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, KilledWriterTest,
    testing::Values(SaveCase{"ThroughACopy", false, "English", "Italian"},
                    SaveCase{"ThroughACopyLengthChanges", false, "German", "Spanish"},
                    SaveCase{"InPlace", true, "German", "French"},
                    SaveCase{"InPlaceLengthChanges", true, "German", "Spanish"}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Writers killed at each of their system calls -------------------------------------------

// A game's file whose last line has no line break, so that a byte of the old text left past
// the new end would change the last key's value.
const std::string kGameFile =
    "; settings\r\n[VIDEO]\r\nLanguage=Klingon\r\nWidth=1024\r\n"
    "[OV3_INIT]\r\nLanguage=English\r\nSound=1\r\n[Last]\r\nX=y";

// Every value of the file but the language's, as the read gives them.
std::vector<std::optional<std::string>> OtherValues(const std::string& bytes) {
    std::vector<std::optional<std::string>> values;
    for (const auto& [section, key] : {std::pair{"VIDEO", "Language"},
                                       {"VIDEO", "Width"},
                                       {"OV3_INIT", "Sound"},
                                       {"Last", "X"}}) {
        values.push_back(ini::ReadIniValue(bytes, section, key));
    }
    return values;
}

// Runs the test writer's save of value to file under strace with the given options; how it
// ended, as waitpid tells it of strace (which ends as its tracee did).
int TracedWriter(std::vector<std::string> options, const fs::path& file, const std::string& value) {
    std::vector<std::string> args = {"strace", "-f", "-qq", "-e", "signal=none"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {INI_WRITER_PATH, file.string(), value});
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const pid_t pid = Spawn(std::move(args), actions);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid ? status : -1;
}

// The system calls of a save, in order, from the first that names the file on: each its name
// and how many calls of that name the process had made by then, counting that one.
std::vector<std::pair<std::string, int>> SaveCalls(const fs::path& log, const fs::path& file) {
    std::vector<std::pair<std::string, int>> calls;
    std::map<std::string, int> made;
    bool saving = false;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        line.erase(0, line.find_first_not_of("0123456789 "));  // the process id strace -f adds
        const std::size_t open = line.find('(');
        if (open == std::string::npos || line.starts_with("+++") || line.starts_with("---")) {
            continue;
        }
        const std::string name = line.substr(0, open);
        const int count = ++made[name];
        // The program's start names the file among its arguments; the save begins after it.
        saving = saving || (name != "execve" && line.find(file.string()) != std::string::npos);
        if (saving) {
            calls.emplace_back(name, count);
        }
    }
    return calls;
}

class CrashAtEachCallTest : public testing::TestWithParam<SaveCase> {};

// The save is run once to list its system calls, then once per call, killed just as it makes
// that call: whatever the moment, the file reads as the old language or the new one, with every
// other value as it was.
TEST_P(CrashAtEachCallTest, FileReadsAsOldOrNewWithOtherValuesKept) {
    const SaveCase& c = GetParam();
    const std::string before = ini::WriteIniValue(kGameFile, "OV3_INIT", "Language", c.before);
    const auto saveFolder = [&](const TempDir& dir) {
        const fs::path file = dir.Write("OV3Init.ini", before);
        if (c.secondLink) {
            fs::create_hard_link(file, dir.Path() / "OV3Init.bak");
        }
        return fs::canonical(file);
    };
    const TempDir listed;
    const fs::path log = listed.Path() / "calls.txt";
    ASSERT_EQ(TracedWriter({"-o", log.string()}, saveFolder(listed), c.after), 0);
    const auto calls = SaveCalls(log, fs::canonical(listed.Path()) / "OV3Init.ini");
    ASSERT_GT(calls.size(), 3u) << ReadBytes(log);

    for (const auto& [name, count] : calls) {
        const TempDir dir;
        const fs::path file = saveFolder(dir);
        const std::string inject = "inject=" + name + ":signal=KILL:when=" + std::to_string(count);
        const int status = TracedWriter({"-o", "/dev/null", "-e", inject}, file, c.after);
        const std::string bytes = ReadBytes(file);
        const auto language = ini::ReadIniValue(bytes, "OV3_INIT", "Language");
        SCOPED_TRACE(name + " #" + std::to_string(count) + ", file " +
                     testing::PrintToString(bytes));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "not killed: " << status;
        EXPECT_TRUE(language == c.before || language == c.after) << language.value_or("none");
        EXPECT_EQ(OtherValues(bytes), OtherValues(before));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, CrashAtEachCallTest,
    testing::Values(SaveCase{"InPlaceShorter", true, "English", "German"},
                    SaveCase{"InPlaceLonger", true, "German", "Italian"},
                    SaveCase{"ThroughACopyShorter", false, "English", "German"},
                    SaveCase{"ThroughACopyLonger", false, "German", "Italian"}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Size and memory ------------------------------------------------------------------------

// The test writer run with an address-space limit (what `ulimit -v` sets): its output, or how
// it ended when it did not exit (an exception that escaped aborts it).
std::string WriterUnderMemoryLimit(rlim_t bytes, std::vector<std::string> args) {
    args.insert(args.begin(), INI_WRITER_PATH);
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    auto [output, status] = RunInChild([&] {
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &limit);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    });
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    if (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

constexpr rlim_t kMiB = 1024 * 1024;
const std::string kTooLarge = "failed: the file is too large (the limit is 16 MiB)";

// Above 16 MiB a file is neither read nor written; up to it both work in under 100 MB.
TEST(SizeLimit, LargerFileNeitherReadNorWrittenSmallerOneBothWithin100MB) {
    TempDir folder;
    const std::string head = "[OV3_INIT]\nLanguage=English\n;";
    const std::size_t limit = ini::kMaxSettingsFileSize;
    const fs::path large = folder.Write("large/OV3Init.ini", head + std::string(17 * kMiB, '-'));
    // 16 MiB less one byte once "German" replaces "English".
    const fs::path largest =
        folder.Write("largest/OV3Init.ini", head + std::string(limit - head.size(), '-'));
    const std::string largeBytes = ReadBytes(large);
    const auto run = [](std::vector<std::string> args) {
        return WriterUnderMemoryLimit(100 * kMiB, std::move(args));
    };

    EXPECT_EQ(run({large, "--read"}), "Language not found");
    EXPECT_EQ(run({large, "German"}), kTooLarge);
    EXPECT_EQ(run({largest, "--read"}), "English");
    EXPECT_EQ(run({largest, "German"}), "written");
    EXPECT_EQ(run({largest, "German, Italian"}), kTooLarge);  // past the limit

    EXPECT_TRUE(ReadBytes(large) == largeBytes);
    EXPECT_EQ(run({largest, "--read"}), "German");
    EXPECT_EQ(Listing(folder.Path() / "largest"), std::vector<std::string>{"OV3Init.ini"});
}

// With too little memory for a save of a 16 MiB file, the read gives the value or the default,
// and the save succeeds or refuses for want of memory; no exception leaves them. The limits
// range from too tight for a read to enough for the save.
TEST(SizeLimit, NoAllocationFailureEscapes) {
    TempDir folder;
    const std::string head = "[OV3_INIT]\nLanguage=English\n;";
    const std::string bytes = head + std::string(ini::kMaxSettingsFileSize - 64, '-');
    const fs::path file = folder.Write("OV3Init.ini", bytes);
    const std::string german = ini::WriteIniValue(bytes, "OV3_INIT", "Language", "German");
    std::vector<std::string> reads;
    std::vector<std::string> saves;
    for (const rlim_t limit : {12 * kMiB, 24 * kMiB, 40 * kMiB, 56 * kMiB, 100 * kMiB}) {
        SCOPED_TRACE(std::to_string(limit / kMiB) + " MiB");
        reads.push_back(WriterUnderMemoryLimit(limit, {file, "--read"}));
        saves.push_back(WriterUnderMemoryLimit(limit, {file, "German"}));
        EXPECT_TRUE(reads.back() == "English" || reads.back() == "Language not found")
            << reads.back();
        EXPECT_TRUE(saves.back() == "written" ||
                    saves.back() == "failed: there is not enough memory")
            << saves.back();
        const std::string after = ReadBytes(file);
        EXPECT_TRUE(after == bytes || after == german) << "the file is not whole";
        folder.Write("OV3Init.ini", bytes);
    }
    EXPECT_EQ(reads.front(), "Language not found") << "the tightest limit did not run out";
    EXPECT_EQ(saves.front(), "failed: there is not enough memory");
    EXPECT_EQ(reads.back(), "English");
    EXPECT_EQ(saves.back(), "written");
}

}  // namespace
