#include "app/headless_verbs.h"

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/game_dir.h"
#include "app/game_list.h"
#include "app/game_selector.h"
#include "app/games_json.h"
#include "ini/ini_file.h"
#include "locate/game_search.h"
#include "locate/origins.h"
#include "settings/game_folder.h"
#include "settings/language_file.h"
#include "settings/languages.h"
#include "text/ascii_case.h"
#include "text/one_line.h"
#include "text/word_list.h"

namespace headless_verbs {
namespace {

using command_line::CommandLine;

// A reason on one line, whatever the paths or arguments in it hold.
void Complain(std::ostream& err, std::string_view what) {
    err << command_line::kProgramName << ": " << text::OneLine(what) << '\n';
}

// What to do when no game was found anywhere, in the terms of the places a Linux user has.
std::string NoGameFound() {
    return "no installed game found; searched " + locate::SearchedPlaces() +
           "; give --game-dir DIR, see --list-games -v";
}

// The bin folder a verb works on, and whether the user named it.
struct Target {
    std::string binFolder;
    bool named = false;
};

// Why the read found no language: no file, a file that cannot be read, or no key in it. A
// default folder without the file means nothing was found; its path is named only where the
// user set ProgramFiles, for without it the path is none the user could know.
std::string NotFoundReason(const Target& target) {
    const std::string& binFolder = target.binFolder;
    const std::string path = settings::SettingsFilePath(binFolder);
    const auto resolved = ini::ResolveIgnoringCase(path);
    std::error_code error;
    if (!resolved || !std::filesystem::exists(*resolved, error)) {
        if (!target.named && std::getenv("ProgramFiles") == nullptr) {
            return NoGameFound();
        }
        return "settings file not found: " + path;
    }
    if (!ini::ReadSettingsFile(path)) {
        return "cannot read the settings file " + path;
    }
    return std::string("no language in ") + path + " (key " + std::string(locate::kKey) +
           " of section " + std::string(locate::kSection) + ")";
}

// The language as the drop-down spells it, given in any case.
std::optional<std::string_view> ListSpelling(std::string_view language) {
    for (const std::string_view listed : settings::kLanguages) {
        if (text::EqualIgnoringAsciiCase(language, listed)) {
            return listed;
        }
    }
    return std::nullopt;
}

int Get(const Target& target, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> value = settings::ReadLanguage(target.binFolder);
    if (!value) {
        Complain(err, NotFoundReason(target));
        return command_line::kExitNotFound;
    }
    out << *value << '\n';
    return command_line::kExitOk;
}

std::optional<std::string_view> CheckLanguage(const CommandLine& commandLine, std::ostream& err) {
    const std::optional<std::string_view> language = ListSpelling(commandLine.language);
    if (!language) {
        Complain(err, "unknown language '" + commandLine.language + "'; choose one of " +
                          text::WordList(settings::kLanguages) + ".");
        err << command_line::TryHelpLine() << '\n';
    }
    return language;
}

int Set(const Target& target, std::string_view language, std::ostream& err) {
    // As the Save button does: write only where the read found the key, and only into a file
    // that still holds it when it is written.
    const std::string& binFolder = target.binFolder;
    if (!settings::ReadLanguage(binFolder)) {
        Complain(err, NotFoundReason(target));
        return command_line::kExitNotFound;
    }
    const settings::WriteResult failure = settings::WriteLanguage(binFolder, language);
    if (failure && failure->code == ini::WriteError::kNoKey) {
        Complain(err, NotFoundReason(target));
        return command_line::kExitNotFound;
    }
    if (failure) {
        Complain(err,
                 "cannot write " + settings::SettingsFilePath(binFolder) + ": " + failure->reason);
        return command_line::kExitWriteFailed;
    }
    return command_line::kExitOk;
}

// One install a line: its number, where it was found and its folder, the default marked with a
// * before its number. A newline or a tab in a path is escaped so that it can split nothing,
// and every other byte is the path's own, so that a script can open the folder printed.
std::string ListLine(std::size_t number, const game_list::ListedGame& game) {
    return (game.isDefault ? "*" : " ") + std::to_string(number) + '\t' + game.origin + '\t' +
           text::OneLine(game.gameFolder.native());
}

// Each place the search looked at, what it found there, and why it went past it.
void PrintNotes(const std::vector<locate::SearchNote>& notes, std::ostream& err) {
    for (const locate::SearchNote& note : notes) {
        std::string line = "search: " + note.place.native() + ": " +
                           std::string(locate::FindingName(note.finding));
        if (!note.detail.empty()) {
            line += " (" + note.detail + ")";
        }
        Complain(err, line);
    }
}

// An empty list is an answer for a script that reads JSON; a person is told where the search
// looked, as --get tells.
int ListGames(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    const game_list::GameList list =
        game_list::Find(commandLine.verbose ? locate::Notes::Keep : locate::Notes::Skip);
    PrintNotes(list.notes, err);
    if (commandLine.json) {
        out << games_json::ToJson(list);
        return command_line::kExitOk;
    }
    if (list.games.empty()) {
        Complain(err, NoGameFound());
        return command_line::kExitNotFound;
    }
    for (std::size_t i = 0; i < list.games.size(); ++i) {
        out << ListLine(i + 1, list.games[i]) << '\n';
    }
    return command_line::kExitOk;
}

// The install a selector picks from the list, or why it picks none or several: a wrong command
// line, the candidates named one a line.
std::optional<std::string> Select(const std::string& selector, const game_list::GameList& list,
                                  std::ostream& err) {
    std::vector<game_selector::Candidate> candidates;
    for (const game_list::ListedGame& game : list.games) {
        candidates.push_back({game.origin, game.steamAppId});
    }
    const std::vector<std::size_t> matches = game_selector::Matches(selector, candidates);
    if (matches.size() == 1) {
        return list.games[matches.front()].binFolder;
    }
    if (list.games.empty()) {
        Complain(err, "--game " + selector + ": " + NoGameFound());
    } else if (matches.empty()) {
        Complain(err, "--game " + selector + " names none of the installs found:");
        for (std::size_t i = 0; i < list.games.size(); ++i) {
            err << "  " << ListLine(i + 1, list.games[i]) << '\n';
        }
    } else {
        Complain(err, "--game " + selector + " names " + std::to_string(matches.size()) +
                          " installs; give one's number:");
        for (const std::size_t i : matches) {
            err << "  " << ListLine(i + 1, list.games[i]) << '\n';
        }
    }
    err << command_line::TryHelpLine() << '\n';
    return std::nullopt;
}

// Why --set sets none of several installs, where the window's Save would ask which: the
// installs, one a line, and how to pick one.
void AskWhichInstall(const game_list::GameList& list, std::ostream& err) {
    Complain(err, "the game is installed in " + std::to_string(list.games.size()) +
                      " places; pick the one to set with --game N, N its number:");
    for (std::size_t i = 0; i < list.games.size(); ++i) {
        err << "  " << ListLine(i + 1, list.games[i]) << '\n';
    }
    err << command_line::TryHelpLine() << '\n';
}

// The bin folder the verb works on: the one given, the one --game picks, or the window's
// default; nothing when --game picks none, or when --set would write into one of several
// installs that nothing chose among (said on err). The search is made only where it is needed:
// for --game, to tell where it looked, or for --set where no quicker place gives the default.
std::optional<Target> TargetOf(const CommandLine& commandLine, std::ostream& err) {
    if (commandLine.gameDir) {
        return Target{game_dir::BinFolderOf(*commandLine.gameDir), true};
    }
    const bool set = commandLine.verb == command_line::Verb::Set;
    if (!commandLine.game && !commandLine.verbose) {
        if (!set) {
            return Target{settings::DefaultGameFolder(), false};
        }
        if (std::optional<std::string> quick = settings::QuickDefaultGameFolder()) {
            return Target{std::move(*quick), false};
        }
    }
    const game_list::GameList list =
        game_list::Find(commandLine.verbose ? locate::Notes::Keep : locate::Notes::Skip);
    PrintNotes(list.notes, err);
    if (!commandLine.game) {
        if (set && game_list::ChoiceDue(list)) {
            AskWhichInstall(list, err);
            return std::nullopt;
        }
        return Target{list.defaultBinFolder, false};
    }
    std::optional<std::string> selected = Select(*commandLine.game, list, err);
    if (!selected) {
        return std::nullopt;
    }
    return Target{std::move(*selected), true};
}

int RunOnTarget(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    std::optional<std::string_view> language;
    if (commandLine.verb == command_line::Verb::Set) {
        language = CheckLanguage(commandLine, err);
        if (!language) {
            return command_line::kExitUsage;
        }
    }
    const std::optional<Target> target = TargetOf(commandLine, err);
    if (!target) {
        return command_line::kExitUsage;
    }
    if (commandLine.verbose) {
        Complain(err, "using the settings file " + settings::SettingsFilePath(target->binFolder));
    }
    return language ? Set(*target, *language, err) : Get(*target, out, err);
}

}  // namespace

int Run(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    if (commandLine.error) {
        Complain(err, *commandLine.error);
        err << command_line::TryHelpLine() << '\n';
        return command_line::kExitUsage;
    }
    switch (commandLine.verb) {
        case command_line::Verb::Help:
            out << command_line::HelpText();
            return command_line::kExitOk;
        case command_line::Verb::Version:
            out << QCoreApplication::applicationName().toStdString() << ' '
                << QCoreApplication::applicationVersion().toStdString() << '\n';
            return command_line::kExitOk;
        case command_line::Verb::Get:
        case command_line::Verb::Set:
            return RunOnTarget(commandLine, out, err);
        case command_line::Verb::ListGames:
            return ListGames(commandLine, out, err);
        case command_line::Verb::Window:
            break;
    }
    return command_line::kExitUsage;
}

std::optional<StartOptions> WindowStartOptions(const CommandLine& commandLine, std::ostream& err) {
    StartOptions start = command_line::StartOptionsOf(commandLine);
    // The install --game picks is searched for here, and the window starts on its folder as
    // though it had been given with --game-dir.
    if (commandLine.game) {
        const std::optional<Target> target = TargetOf(commandLine, err);
        if (!target) {
            return std::nullopt;
        }
        start.binFolder = target->binFolder;
    }
    return start;
}

int RunInProcess(int argc, char** argv, const CommandLine& commandLine) {
    const QCoreApplication application(argc, argv);
    return Run(commandLine, std::cout, std::cerr);
}

}  // namespace headless_verbs
