// The program as scripts and users start it. It loads no Qt: started bare, as a desktop menu
// does, it becomes the window program at once; given any argument, the command-line program,
// which parses it.
#include "app/exit_codes.h"
#include "app/program_exec.h"

int main(int argc, char** argv) {
    const char* program =
        argc > 1 ? program_exec::kCliProgramName : program_exec::kWindowProgramName;
    program_exec::ExecProgram(program, argv);
    return command_line::kExitUsage;
}
