#include "app/program_exec.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/program_name.h"
#include "text/one_line.h"

// Plain C library calls: the launcher runs this before every verb, and streams or the file
// system library would add their start-up to each.
namespace program_exec {

namespace {

// The reason on one line, whatever the folder the program lies in is named.
void SayCannot(const std::string& what, int error) {
    const std::string line = std::string(command_line::kProgramName) + ": cannot " +
                             text::OneLine(what) + ": " + std::strerror(error) + '\n';
    std::fputs(line.c_str(), stderr);
}

// The folder of this program's file, with a slash at the end; empty when the system does not say.
std::string OwnFolder() {
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self);
    if (length <= 0 || length == sizeof self) {
        return {};
    }
    const std::string path(self, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

void ExecProgram(const char* name, char** argv) {
    const std::string folder = OwnFolder();
    if (folder.empty()) {
        // Never a program of that name from wherever the user happens to be.
        SayCannot(std::string("find ") + name, errno ? errno : ENAMETOOLONG);
        return;
    }
    // Beside this program in the build tree, and once installed when this is itself a helper;
    // from bin/ (or games/), in the helpers' folder.
    const std::string places[] = {
        folder + name,
        folder + OV_PROGRAM_DIR + '/' + name,
    };
    int lastError = ENOENT;
    for (const std::string& place : places) {
        ::execv(place.c_str(), argv);
        lastError = errno;
    }
    SayCannot("start " + places[1], lastError);
}

}  // namespace program_exec
