// The program: with a verb (--get, --set, --list-games, --help, --version) it answers on the
// command line and needs neither a display nor sound; without one it opens the window.
#include <malloc.h>

#include <iostream>
#include <optional>

#include "app/command_line.h"
#include "app/headless_verbs.h"
#include "app/module1.h"

int main(int argc, char** argv) {
    // Free memory at the top of the heap goes back to the system once 64 KiB of it are free, all
    // but 16 KiB, where malloc would keep up to 128 KiB. The last steps of start-up, loading the
    // tune among them, leave such a stretch free, and the window's steady frames neither grow nor
    // shrink the heap again: what is kept then stays the process's for as long as it runs.
    mallopt(M_TOP_PAD, 16 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024);
    const command_line::CommandLine commandLine = command_line::ParseProcessArguments(argc, argv);
    if (commandLine.Headless()) {
        return headless_verbs::RunInProcess(argc, argv, commandLine);
    }
    const std::optional<StartOptions> options =
        headless_verbs::WindowStartOptions(commandLine, std::cerr);
    if (!options) {
        return command_line::kExitUsage;
    }
    return Module1::Main(argc, argv, *options);
}
