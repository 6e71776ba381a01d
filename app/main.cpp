// The program: with a verb (--get, --set, --list-games, --help, --version) it answers on the
// command line and needs neither a display nor sound; without one it opens the window.
#include <iostream>
#include <optional>

#include "app/command_line.h"
#include "app/headless_verbs.h"
#include "app/module1.h"

int main(int argc, char** argv) {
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
