#pragma once

#include <QStringList>
#include <optional>
#include <string>

#include "app/exit_codes.h"
#include "app/program_name.h"
#include "app/start_options.h"

// The program's command line: which verb to run, on which game folder.
namespace command_line {

enum class Verb { Window, Get, Set, ListGames, Help, Version };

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

// The arguments as the process got them, the program's own name first: each byte one Latin-1
// character, so that what the parser hands back turns into the very bytes given (a folder's name
// need not be UTF-8).
QStringList Arguments(int argc, char** argv);

// Parses arguments made by Arguments(); the game folder, the language and the reason for a
// mistake come back as the bytes the user gave.
CommandLine Parse(const QStringList& arguments);

// Names the program and its version for Qt, then parses the process's arguments. Needs no
// application object, so that the caller can decide which kind to make.
CommandLine ParseProcessArguments(int argc, char** argv);

// The help text: options, exit codes and where to report problems. Needs an application object
// for the program's name.
std::string HelpText();

// The line that follows the reason for a wrong command line.
std::string TryHelpLine();

// What the window takes from the command line.
StartOptions StartOptionsOf(const CommandLine& commandLine);

}  // namespace command_line
