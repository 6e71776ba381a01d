#include "app/window_launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/command_line.h"

namespace window_launch {

int ExecWindowProgram(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        // Never a program of that name from wherever the user happens to be.
        std::cerr << command_line::kProgramName
                  << ": cannot find the window program: " << error.message() << '\n';
        return command_line::kExitUsage;
    }
    const std::filesystem::path folder = self.parent_path();
    // Beside this program in the build tree; in its own folder once installed.
    const std::filesystem::path places[] = {
        folder / kWindowProgramName,
        folder / OV_WINDOW_PROGRAM_DIR / kWindowProgramName,
    };
    int lastError = ENOENT;
    for (const std::filesystem::path& place : places) {
        ::execv(place.c_str(), argv);
        lastError = errno;
    }
    std::cerr << command_line::kProgramName << ": cannot start the window program "
              << places[1].lexically_normal().string() << ": " << std::strerror(lastError) << '\n';
    return command_line::kExitUsage;
}

}  // namespace window_launch
