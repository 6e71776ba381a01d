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
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "ini/ini_profile.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Listing;
using testing_support::ReadBytes;
using testing_support::TempDir;

const std::string kEnglish = "; game\n[OV3_INIT]\nLanguage=English\nSound=1\n";

std::string FileWith(const std::string& language) {
    return platform::ini::WriteIniValue(kEnglish, "OV3_INIT", "Language", language);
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

    EXPECT_NE(platform::WritePrivateProfileStringA("OV3_INIT", "Language", "German", file.string()),
              0);

    EXPECT_EQ(Listing(folder.Path()), expected);
    EXPECT_EQ(ReadBytes(file), FileWith("German"));
}

// ---- Writers killed mid-save ----------------------------------------------------------------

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
        const std::string program = INI_WRITER_PATH;
        std::vector<std::string> args = {program, file.string(), first, second, "--loop"};
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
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

struct KillCase {
    const char* name;
    bool secondLink;  // a hard link makes the save write in place
    const char* first;
    const char* second;
};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.name;
}

class KilledWriterTest : public testing::TestWithParam<KillCase> {};

// 200 writers, each killed at a random moment once it has saved once: the file always holds the
// one value or the other, whole, and the only temporary file left is the last writer's.
TEST_P(KilledWriterTest, EveryFileWholeAndNoOlderTemporaryLeft) {
    const KillCase& c = GetParam();
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", FileWith(c.first));
    if (c.secondLink) {
        fs::create_hard_link(file, folder.Path() / "OV3Init.bak");
    }
    const std::vector<std::string> whole = {FileWith(c.first), FileWith(c.second)};
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> moment(0, 3000);  // microseconds after the first save
    int torn = 0;
    int older = 0;
    for (int kill = 0; kill < 200; ++kill) {
        LoopingWriter writer(file, c.first, c.second);
        ASSERT_TRUE(writer.Started()) << "kill " << kill;
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        const pid_t pid = writer.Pid();
        writer.Kill();

        const std::string bytes = ReadBytes(file);
        torn += std::find(whole.begin(), whole.end(), bytes) == whole.end();
        const std::string own = ".OV3Init.ini." + std::to_string(pid) + ".";
        for (const std::string& name : Listing(folder.Path())) {
            older += name.starts_with(".OV3Init.ini.") && !name.starts_with(own);
        }
    }
    EXPECT_EQ(torn, 0) << "saves whose file was not whole";
    EXPECT_EQ(older, 0) << "temporary files of writers killed before the last";

    ASSERT_NE(
        platform::WritePrivateProfileStringA("OV3_INIT", "Language", "Spanish", file.string()), 0);
    const std::vector<std::string> names =
        c.secondLink ? std::vector<std::string>{"OV3Init.bak", "OV3Init.ini"}
                     : std::vector<std::string>{"OV3Init.ini"};
    EXPECT_EQ(Listing(folder.Path()), names);
}

// In place, a text of another length is written and then cut to length: a kill between the two
// would leave old bytes behind, so only values of one length are killed there.
INSTANTIATE_TEST_SUITE_P(Saves, KilledWriterTest,
                         testing::Values(KillCase{"ThroughACopy", false, "English", "Italian"},
                                         KillCase{"ThroughACopyLengthChanges", false, "German",
                                                  "Spanish"},
                                         KillCase{"InPlace", true, "German", "French"}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Size and memory ------------------------------------------------------------------------

// The test writer run with an address-space limit (what `ulimit -v` sets): its output, or how
// it ended when it did not exit (an exception that escaped aborts it).
std::string WriterUnderMemoryLimit(rlim_t bytes, std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) {
        return "no pipe";
    }
    args.insert(args.begin(), INI_WRITER_PATH);
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &limit);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string output;
    char chunk[256];
    for (ssize_t got; (got = ::read(out[0], chunk, sizeof chunk)) > 0;) {
        output.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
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
    const std::size_t limit = platform::ini::kMaxSettingsFileSize;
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
    const std::string bytes = head + std::string(platform::ini::kMaxSettingsFileSize - 64, '-');
    const fs::path file = folder.Write("OV3Init.ini", bytes);
    const std::string german =
        platform::ini::WriteIniValue(bytes, "OV3_INIT", "Language", "German");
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
