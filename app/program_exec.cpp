#include "app/program_exec.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/program_name.h"

namespace program_exec {

void ExecProgram(const char* name, char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        // Never a program of that name from wherever the user happens to be.
        std::cerr << command_line::kProgramName << ": cannot find " << name << ": "
                  << error.message() << '\n';
        return;
    }
    const std::filesystem::path folder = self.parent_path();
    // Beside this program in the build tree, and once installed when this is itself a helper;
    // from bin/ (or games/), in the helpers' folder.
    const std::filesystem::path places[] = {
        folder / name,
        folder / OV_PROGRAM_DIR / name,
    };
    int lastError = ENOENT;
    for (const std::filesystem::path& place : places) {
        ::execv(place.c_str(), argv);
        lastError = errno;
    }
    std::cerr << command_line::kProgramName << ": cannot start "
              << places[1].lexically_normal().string() << ": " << std::strerror(lastError) << '\n';
}

}  // namespace program_exec
