// The program: with a verb (--get, --set, --list-games, --help, --version) it answers on the
// command line and needs neither a display nor sound; without one it opens the window.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_verbs.h"
#include "app/linux/module1.h"

int main(int argc, char** argv) {
    // The arguments as their bytes: a folder's name need not be UTF-8.
    const std::vector<std::string> arguments(argv, argv + argc);
    const command_line::CommandLine commandLine = command_line::Parse(arguments);
    if (commandLine.Headless()) {
        return headless_verbs::Run(commandLine, std::cout, std::cerr);
    }
    const std::optional<StartOptions> options =
        headless_verbs::WindowStartOptions(commandLine, std::cerr);
    if (!options) {
        return command_line::kExitUsage;
    }
    return Module1::Main(argc, argv, *options);
}
