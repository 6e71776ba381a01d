// The Windows program: with a verb (--get, --set, --list-games, --help, --version) it answers on
// the console it was started from, or on the files and pipes its output was redirected to, and
// opens no window; without one it opens the window.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_verbs.h"
#include "app/windows/arguments.h"
#include "app/windows/console.h"
#include "app/windows/module1.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    const std::vector<std::string> arguments = command_line::ProcessArguments();
    const command_line::CommandLine commandLine = command_line::Parse(arguments);
    // Attached to a console only once there is something to write.
    command_line::ConsoleStreams console;
    if (commandLine.Headless()) {
        return headless_verbs::Run(commandLine, console.Out(), console.Err());
    }
    const std::optional<StartOptions> options =
        headless_verbs::WindowStartOptions(commandLine, console.Err());
    if (!options) {
        return command_line::kExitUsage;
    }
    Module1::Main(*options);
    return command_line::kExitOk;
}
