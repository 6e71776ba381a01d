// The order in which a save reaches the disk, seen from the system calls of a real save under
// strace: the new file is flushed before it is renamed over the old one, and the folder after, so
// that a crash at any point leaves either the old file or the new one, whole.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;

// One traced call: a flush of the file an fd names, or a rename.
struct Call {
    enum class Kind { kFlush, kRename } kind;
    std::string path;  // the flushed file or folder; the rename's source
    std::string to;    // the rename's destination
};

// The successful flushes and renames in an strace -y log, in order. fdatasync flushes the data as
// well as fsync does; the rename family all take their two paths as the first quoted texts.
std::vector<Call> ParseTrace(const fs::path& log) {
    static const std::regex flush(R"re(\b(?:fsync|fdatasync)\(\d+<([^>]*)>\)\s*=\s*0\b)re");
    static const std::regex rename(R"re(\brename(?:at2?)?\(.*?"([^"]*)".*?"([^"]*)".*=\s*0\b)re");
    std::vector<Call> calls;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, flush)) {
            calls.push_back({Call::Kind::kFlush, m[1], ""});
        } else if (std::regex_search(line, m, rename)) {
            calls.push_back({Call::Kind::kRename, m[1], m[2]});
        }
    }
    return calls;
}

// Runs one save of "German" to file under strace; its exit status.
int TracedSave(const fs::path& file, const fs::path& log) {
    std::vector<std::string> args = {"strace",
                                     "-f",
                                     "-qq",
                                     "-y",
                                     "-e",
                                     "signal=none",
                                     "-e",
                                     "trace=fsync,fdatasync,rename,renameat,renameat2",
                                     "-o",
                                     log.string(),
                                     INI_WRITER_PATH,
                                     file.string(),
                                     "German"};
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "strace", nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct TraceCase {
    const char* name;
    std::optional<std::string> before;  // the file's content, or no file
    std::string after;
};

// Cases print as their names.
void PrintTo(const TraceCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveTraceTest : public testing::TestWithParam<TraceCase> {};

TEST_P(SaveTraceTest, FlushesTheFileThenRenamesThenFlushesTheFolder) {
    const TraceCase& c = GetParam();
    TempDir dir;
    const fs::path folder = fs::canonical(dir.Path());  // as the kernel names it in the trace
    const fs::path file = folder / "OV3Init.ini";
    if (c.before) {
        dir.Write("OV3Init.ini", *c.before);
    }
    const fs::path log = folder / "trace.txt";
    ASSERT_EQ(TracedSave(file, log), 0) << ReadBytes(log);
    ASSERT_EQ(ReadBytes(file), c.after);

    const std::vector<Call> calls = ParseTrace(log);
    const auto rename = std::find_if(calls.begin(), calls.end(), [&](const Call& call) {
        return call.kind == Call::Kind::kRename && call.to == file.string();
    });
    ASSERT_NE(rename, calls.end()) << "no rename onto the settings file:\n" << ReadBytes(log);
    const auto flushOf = [](const std::string& path) {
        return [path](const Call& call) {
            return call.kind == Call::Kind::kFlush && call.path == path;
        };
    };
    EXPECT_TRUE(std::any_of(calls.begin(), rename, flushOf(rename->path)))
        << "the new file was not flushed before the rename:\n"
        << ReadBytes(log);
    EXPECT_TRUE(std::any_of(rename + 1, calls.end(), flushOf(folder.string())))
        << "the folder was not flushed after the rename:\n"
        << ReadBytes(log);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTraceTest,
    testing::Values(TraceCase{"ReplacesTheFile", "[OV3_INIT]\r\nLanguage=English\r\n",
                              "[OV3_INIT]\r\nLanguage=German\r\n"},
                    TraceCase{"CreatesTheFile", std::nullopt, "[OV3_INIT]\r\nLanguage=German\r\n"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
