#pragma once

#include <optional>
#include <span>
#include <string>

#include "app/exit_codes.h"
#include "app/option_table.h"
#include "app/program_name.h"
#include "app/start_options.h"

// The program's command line: which verb to run, on which game folder.
namespace command_line {

struct CommandLine {
    Verb verb = Verb::Window;
    std::optional<std::string> gameDir;  // as given to --game-dir
    std::optional<std::string> game;     // as given to --game: a number, an origin, an app id
    bool json = false;                   // --list-games --json
    bool verbose = false;                // where the search looked, on standard error
    std::string language;                // as given to --set
    bool playMusic = true;
    // Set when the command line is wrong: what is wrong, on one line.
    std::optional<std::string> error;

    // Whether this runs without a window: every verb but the window, and every mistake.
    bool Headless() const { return error.has_value() || verb != Verb::Window; }
};

// Reads the arguments as the process got them, the program's own name first: on Linux their
// bytes, on Windows UTF-8. The game folder, the language and the reason for a mistake come back
// as the bytes the user gave.
CommandLine Parse(std::span<const std::string> arguments);

// The line --version prints: the program's name and version.
std::string VersionLine();

// The line that follows the reason for a wrong command line.
std::string TryHelpLine();

// What the window takes from the command line.
StartOptions StartOptionsOf(const CommandLine& commandLine);

}  // namespace command_line
