// The command line, which ostrevane-language becomes when given any argument: the verbs run
// here, with Qt Core alone; the window is a program of its own, which this one becomes.
#include "app/command_line.h"
#include "app/headless_verbs.h"
#include "app/window_launch.h"

int main(int argc, char** argv) {
    const command_line::CommandLine commandLine = command_line::ParseProcessArguments(argc, argv);
    if (commandLine.Headless()) {
        return headless_verbs::RunInProcess(argc, argv, commandLine);
    }
    return window_launch::ExecWindowProgram(argv);
}
