// The program as scripts and users start it. It loads no Qt: started bare, as a desktop menu
// does, it becomes the window program at once; given any argument, the command-line program,
// which parses it.
#include "app/exit_codes.h"
#include "app/program_exec.h"
#include "app/window_launch.h"

namespace {

constexpr const char* kCliProgramName = "ostrevane-language-cli";

}  // namespace

int main(int argc, char** argv) {
    program_exec::ExecProgram(argc > 1 ? kCliProgramName : window_launch::kWindowProgramName, argv);
    return command_line::kExitUsage;
}
