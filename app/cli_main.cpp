// The command line, which ostrevane-language becomes when given any argument: the verbs run
// here, with Qt Core alone; the window is a program of its own, which this one becomes.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_verbs.h"
#include "app/window_launch.h"

namespace {

// The window on the install --game picks: the window program is handed its folder, as though
// it had been given with --game-dir, so that it need not search again.
int ExecWindowOnGame(char** argv, const command_line::CommandLine& commandLine) {
    const std::optional<std::string> binFolder =
        headless_verbs::SelectedBinFolder(commandLine, std::cerr);
    if (!binFolder) {
        return command_line::kExitUsage;
    }
    std::string gameDir = "--game-dir";
    std::string folder = *binFolder;
    std::string noMusic = "--no-music";
    std::vector<char*> arguments = {argv[0], gameDir.data(), folder.data()};
    if (!commandLine.playMusic) {
        arguments.push_back(noMusic.data());
    }
    arguments.push_back(nullptr);
    return window_launch::ExecWindowProgram(arguments.data());
}

}  // namespace

int main(int argc, char** argv) {
    const command_line::CommandLine commandLine = command_line::ParseProcessArguments(argc, argv);
    if (commandLine.Headless()) {
        return headless_verbs::RunInProcess(argc, argv, commandLine);
    }
    if (commandLine.game) {
        return ExecWindowOnGame(argv, commandLine);
    }
    return window_launch::ExecWindowProgram(argv);
}
