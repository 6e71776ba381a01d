#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <array>
#include <string_view>
#include <utility>

#include "app/game_dir.h"
#include "locate/origins.h"
#include "settings/languages.h"
#include "text/word_list.h"

namespace command_line {
namespace {

constexpr const char* kDescription =
    "Sets the language the game Ostrevane runs in: the key Language of section\n"
    "OV3_INIT in the game's bin/OV3Init.ini. Without --get, --set or --list-games\n"
    "it opens the window.";

constexpr const char* kAfterOptions =
    "\n"
    "What the verbs print:\n"
    "  --get         the language the game is set to, on one line\n"
    "  --set         nothing; the settings file keeps every other byte\n"
    "  --list-games  each install found, one a line: its number, a tab, where it\n"
    "                was found, a tab, the game folder; a * before the number marks\n"
    "                the one used without --game or --game-dir; with --json, a JSON\n"
    "                object for scripts. When none is found: where the search\n"
    "                looked, on standard error (with --json, an empty list)\n"
    "  -v            and, with any verb, each place the search looked at and what\n"
    "                came of it, on standard error\n"
    "Reasons for a failure go to standard error, on one line; a --game that names\n"
    "no install or several, and a --set that does not say which of several to\n"
    "set, are followed by the installs they could mean, one a line.\n"
    "A path is printed as its bytes, but for a backslash, a newline, a tab and the\n"
    "other control characters, escaped as C does: \\\\, \\n, \\t.\n"
    "\n"
    "Exit codes:\n"
    "  0  done\n"
    "  1  a wrong command line or language, a --game that picks no install or\n"
    "     several, a --set without --game or --game-dir where several installs\n"
    "     are found and none was chosen; no display for the window\n"
    "  2  no settings file, or no language in it, or no installed game found\n"
    "  3  the settings file could not be written\n"
    "\n"
    "Report problems on the home page: " OV_HOMEPAGE_URL "\n";

// A list the help gives, from the table that holds it.
QString Words(const std::string& list) {
    return QString::fromStdString(list);
}

// The options, added to a parser in the order the help lists them.
struct Options {
    // Help and version as options of our own, in the voice of the others: Qt's would add the
    // --help-all that lists Qt's window options, which are not taken, since the command line is
    // read before Qt's window side starts.
    QCommandLineOption help{{"h", "help"}, "Print this help, and exit."};
    QCommandLineOption version{{"V", "version"}, "Print the program's name and version, and exit."};
    QCommandLineOption get{"get", "Print the language the game is set to, and exit."};
    QCommandLineOption set{"set",
                           "Set the game's language to <language> (" +
                               Words(text::WordList(settings::kLanguages, " or ")) +
                               ", in any case), and exit.",
                           "language"};
    QCommandLineOption listGames{"list-games", "Print each game install found, and exit."};
    QCommandLineOption json{"json",
                            "With --list-games: print the installs as JSON (number, origin, "
                            "folder, settings file, language, Steam app id, default)."};
    QCommandLineOption gameDir{"game-dir",
                               "Use the game folder <folder> (the one that holds bin, or bin "
                               "itself) instead of the default one.",
                               "folder"};
    QCommandLineOption game{"game",
                            "Use the install <selector> names: its number in --list-games, "
                            "where it was found (" +
                                Words(locate::OriginNameList()) +
                                ") or its Steam app id (Proton prefixes).",
                            "selector"};
    QCommandLineOption verbose{{"v", "verbose"},
                               "Print to standard error each place the search looked at and "
                               "why it passed it over."};
    QCommandLineOption noMusic{"no-music", "Open the window without playing the tune."};

    explicit Options(QCommandLineParser& parser) {
        parser.setApplicationDescription(QString::fromUtf8(kDescription));
        for (const QCommandLineOption* option : All()) {
            parser.addOption(*option);
        }
    }

    std::array<const QCommandLineOption*, 10> All() const {
        return {&help, &version, &get,  &set,     &listGames,
                &json, &gameDir, &game, &verbose, &noMusic};
    }

    // The option of that name (without its dashes), if there is one.
    const QCommandLineOption* Named(const QString& name) const {
        for (const QCommandLineOption* option : All()) {
            if (option->names().contains(name)) {
                return option;
            }
        }
        return nullptr;
    }
};

// The verb each option name stands for; the window is no verb.
Verb VerbNamed(const QString& name) {
    static const std::array<std::pair<const char*, Verb>, 7> verbs = {{
        {"get", Verb::Get},
        {"set", Verb::Set},
        {"list-games", Verb::ListGames},
        {"h", Verb::Help},
        {"help", Verb::Help},
        {"V", Verb::Version},
        {"version", Verb::Version},
    }};
    for (const auto& [verbName, verb] : verbs) {
        if (name == QLatin1String(verbName)) {
            return verb;
        }
    }
    return Verb::Window;
}

// The bytes an argument, or a text the parser made of arguments, stands for (see Arguments()).
std::string Bytes(const QString& argumentText) {
    return argumentText.toLatin1().toStdString();
}

// An option name as the user typed it.
std::string Typed(const QString& name) {
    return (name.size() == 1 ? "-" : "--") + Bytes(name);
}

// A long option as typed (--name or --name=value): what is wrong with it, if anything, and
// whether it takes the next argument as its value.
struct LongOption {
    std::optional<std::string> fault;
    bool takesNext = false;
};

LongOption ReadLongOption(const Options& options, const QString& argument, bool last) {
    const qsizetype assign = argument.indexOf(QLatin1Char('='));
    const QString typed = argument.left(assign);
    const QCommandLineOption* option = options.Named(typed.mid(2));
    if (option == nullptr) {
        return {"unknown option '" + Bytes(typed) + "'."};
    }
    const bool takesValue = !option->valueName().isEmpty();
    if (takesValue && assign < 0) {
        return {last ? std::optional("missing value after '" + Bytes(typed) + "'.") : std::nullopt,
                true};
    }
    if (!takesValue && assign >= 0) {
        return {Bytes(typed) + " takes no value."};
    }
    return {};
}

// The first of a group of short options (-v, or -vh run together) that is unknown.
std::optional<std::string> ShortOptionFault(const Options& options, const QString& argument) {
    for (qsizetype letter = 1; letter < argument.size(); ++letter) {
        if (options.Named(argument.mid(letter, 1)) == nullptr) {
            const std::string typed = "-" + Bytes(argument.mid(letter, 1));
            return "unknown option '" + typed + "'" +
                   (argument.size() > 2 ? " in '" + Bytes(argument) + "'." : ".");
        }
    }
    return std::nullopt;
}

// What the parser refused, in the tool's own words with the option as typed: the first option
// that is unknown, lacks its value or is given one it does not take, read as Qt's parser reads
// them (a value is the next argument or follows "="; "--" ends the options).
std::string RefusalOf(const Options& options, const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            break;
        }
        std::optional<std::string> fault;
        if (argument.startsWith(QLatin1String("--"))) {
            const LongOption option = ReadLongOption(options, argument, i + 1 == arguments.size());
            fault = option.fault;
            i += option.takesNext ? 1 : 0;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            fault = ShortOptionFault(options, argument);
        }
        if (fault) {
            return *fault;
        }
    }
    return "the command line cannot be read.";
}

// The one verb named, or what is wrong: a verb given twice, or two verbs.
std::optional<std::string> TakeVerb(const QStringList& optionNames, CommandLine& commandLine) {
    std::optional<QString> verbName;
    for (const QString& name : optionNames) {
        const Verb verb = VerbNamed(name);
        if (verb == Verb::Window) {
            continue;
        }
        if (verbName) {
            if (verb == commandLine.verb) {
                return Typed(name) + " given twice.";
            }
            return Typed(*verbName) + " and " + Typed(name) + " cannot be used together.";
        }
        verbName = name;
        commandLine.verb = verb;
    }
    return std::nullopt;
}

std::optional<std::string> CheckGameDir(const QStringList& gameDirs, CommandLine& commandLine) {
    if (gameDirs.isEmpty()) {
        return std::nullopt;
    }
    if (gameDirs.size() > 1) {
        return "--game-dir given twice.";
    }
    if (gameDirs.front().isEmpty()) {
        return "--game-dir needs a folder.";
    }
    if (commandLine.verb == Verb::ListGames) {
        return "--game-dir and --list-games cannot be used together.";
    }
    commandLine.gameDir = Bytes(gameDirs.front());
    return std::nullopt;
}

std::optional<std::string> CheckGame(const QStringList& games, CommandLine& commandLine) {
    if (games.isEmpty()) {
        return std::nullopt;
    }
    if (games.size() > 1) {
        return "--game given twice.";
    }
    if (games.front().isEmpty()) {
        return "--game needs a number, an origin or a Steam app id.";
    }
    if (commandLine.gameDir) {
        return "--game and --game-dir cannot be used together.";
    }
    if (commandLine.verb == Verb::ListGames) {
        return "--game and --list-games cannot be used together.";
    }
    commandLine.game = Bytes(games.front());
    return std::nullopt;
}

// --json and --verbose change what a verb prints: they need one that they apply to.
std::optional<std::string> CheckModifiers(const QCommandLineParser& parser, const Options& options,
                                          CommandLine& commandLine) {
    commandLine.json = parser.isSet(options.json);
    commandLine.verbose = parser.isSet(options.verbose);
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

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLatin1(argv[i]);
    }
    return arguments;
}

CommandLine Parse(const QStringList& arguments) {
    QCommandLineParser parser;
    const Options options(parser);
    CommandLine commandLine;
    if (!parser.parse(arguments)) {
        commandLine.error = RefusalOf(options, arguments);
        return commandLine;
    }
    commandLine.error = TakeVerb(parser.optionNames(), commandLine);
    if (!commandLine.error) {
        commandLine.error = CheckGameDir(parser.values(options.gameDir), commandLine);
    }
    if (!commandLine.error) {
        commandLine.error = CheckGame(parser.values(options.game), commandLine);
    }
    if (!commandLine.error) {
        commandLine.error = CheckModifiers(parser, options, commandLine);
    }
    if (!commandLine.error && !parser.positionalArguments().isEmpty()) {
        commandLine.error =
            "unexpected argument '" + Bytes(parser.positionalArguments().front()) + "'.";
    }
    commandLine.language = Bytes(parser.value(options.set));
    commandLine.playMusic = !parser.isSet(options.noMusic);
    return commandLine;
}

CommandLine ParseProcessArguments(int argc, char** argv) {
    QCoreApplication::setApplicationName(QString::fromUtf8(kProgramName));
    QCoreApplication::setApplicationVersion(QStringLiteral(OV_VERSION));
    return Parse(Arguments(argc, argv));
}

// Qt's help opens with the program as it was started, which may be a long path; the help names
// it as the other messages do, so that every line fits 80 columns.
std::string HelpText() {
    QCommandLineParser parser;
    const Options options(parser);
    const QString text = parser.helpText();
    const QString usage =
        QStringLiteral("Usage: ") + QString::fromUtf8(kProgramName) + QStringLiteral(" [options]");
    return (usage + text.mid(text.indexOf(QLatin1Char('\n')))).toStdString() + kAfterOptions;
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
