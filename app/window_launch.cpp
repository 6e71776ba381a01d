/*
 * Hands the process to the window program; reaching the return means that failed.
 */
#include "app/window_launch.h"

#include "app/exit_codes.h"
#include "app/program_exec.h"

namespace window_launch {

int ExecWindowProgram(char** argv) {
    program_exec::ExecProgram(program_exec::kWindowProgramName, argv);
    return command_line::kExitUsage;
}

}  // namespace window_launch
