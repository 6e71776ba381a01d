#include "app/command_line.h"

#include <string_view>
#include <vector>

#include "app/game_dir.h"
#include "app/option_parser.h"

namespace command_line {
namespace {

// An option name as the user typed it.
std::string Typed(std::string_view name) {
    return (name.size() == 1 ? "-" : "--") + std::string(name);
}

// The one verb named, or what is wrong: a verb given twice, or two verbs.
std::optional<std::string> TakeVerb(const std::vector<FoundOption>& found,
                                    CommandLine& commandLine) {
    std::optional<std::string_view> verbName;
    for (const FoundOption& option : found) {
        const Verb verb = option.option->verb;
        if (verb == Verb::Window) {
            continue;
        }
        if (verbName) {
            if (verb == commandLine.verb) {
                return Typed(option.name) + " given twice.";
            }
            return Typed(*verbName) + " and " + Typed(option.name) + " cannot be used together.";
        }
        verbName = option.name;
        commandLine.verb = verb;
    }
    return std::nullopt;
}

std::optional<std::string> CheckGameDir(const std::vector<std::string>& gameDirs,
                                        CommandLine& commandLine) {
    if (gameDirs.empty()) {
        return std::nullopt;
    }
    if (gameDirs.size() > 1) {
        return "--game-dir given twice.";
    }
    if (gameDirs.front().empty()) {
        return "--game-dir needs a folder.";
    }
    if (commandLine.verb == Verb::ListGames) {
        return "--game-dir and --list-games cannot be used together.";
    }
    commandLine.gameDir = gameDirs.front();
    return std::nullopt;
}

std::optional<std::string> CheckGame(const std::vector<std::string>& games,
                                     CommandLine& commandLine) {
    if (games.empty()) {
        return std::nullopt;
    }
    if (games.size() > 1) {
        return "--game given twice.";
    }
    if (games.front().empty()) {
        return "--game needs a number, an origin or a Steam app id.";
    }
    if (commandLine.gameDir) {
        return "--game and --game-dir cannot be used together.";
    }
    if (commandLine.verb == Verb::ListGames) {
        return "--game and --list-games cannot be used together.";
    }
    commandLine.game = games.front();
    return std::nullopt;
}

// --json and --verbose change what a verb prints: they need one that they apply to.
std::optional<std::string> CheckModifiers(const ParsedArguments& parsed, CommandLine& commandLine) {
    commandLine.json = parsed.IsSet("json");
    commandLine.verbose = parsed.IsSet("verbose");
    if (commandLine.json && commandLine.verb != Verb::ListGames) {
        return "--json works with --list-games only.";
    }
    const bool searches = commandLine.verb == Verb::Get || commandLine.verb == Verb::Set ||
                          commandLine.verb == Verb::ListGames;
    if (commandLine.verbose && !searches) {
        return "--verbose works with --get, --set and --list-games (the version is -V).";
    }
    return std::nullopt;
}

}  // namespace

CommandLine Parse(std::span<const std::string> arguments) {
    const ParsedArguments parsed(Options(), arguments);
    CommandLine commandLine;
    if (parsed.Fault()) {
        commandLine.error = parsed.Fault();
        return commandLine;
    }
    commandLine.error = TakeVerb(parsed.Found(), commandLine);
    if (!commandLine.error) {
        commandLine.error = CheckGameDir(parsed.Values("game-dir"), commandLine);
    }
    if (!commandLine.error) {
        commandLine.error = CheckGame(parsed.Values("game"), commandLine);
    }
    if (!commandLine.error) {
        commandLine.error = CheckModifiers(parsed, commandLine);
    }
    if (!commandLine.error && !parsed.Positional().empty()) {
        commandLine.error = "unexpected argument '" + parsed.Positional().front() + "'.";
    }
    commandLine.language = parsed.Value("set");
    commandLine.playMusic = !parsed.IsSet("no-music");
    return commandLine;
}

std::string VersionLine() {
    return std::string(kProgramName) + " " + OV_VERSION;
}

std::string TryHelpLine() {
    return std::string("Try '") + kProgramName + " --help' for more information.";
}

StartOptions StartOptionsOf(const CommandLine& commandLine) {
    StartOptions start;
    if (commandLine.gameDir) {
        start.binFolder = game_dir::BinFolderOf(*commandLine.gameDir);
    }
    start.playMusic = commandLine.playMusic;
    return start;
}

}  // namespace command_line
