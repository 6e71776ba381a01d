// How the command line is read: options and their values in each form they may take, what is
// wrong with a wrong one, and the help printed from the table.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/help_text.h"

namespace {

using command_line::CommandLine;
using command_line::Verb;

// Puts the program name in front, as in a real argv, so the tables below list only what the user
// types.
CommandLine ParseArguments(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "ostrevane-language");
    return command_line::Parse(arguments);
}

// Brackets keep an empty argument visible: --get and an empty one print as [--get][].
std::string Joined(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& argument : arguments) {
        joined += "[" + argument + "]";
    }
    return joined;
}

// Every row is compared in every field, so it also checks that options not given keep their
// defaults: no verbosity, music on, no folder. -vv passes although --get --get is refused in the
// next test: a repeated -v is allowed, a repeated verb is not.
TEST(CommandLine, ReadsEachFormOfOptionsAndValues) {
    const struct {
        std::vector<std::string> arguments;
        Verb verb;
        // Kept as typed: Parse takes --get or an empty text here without checking it against the
        // game's languages.
        std::string language;
        std::optional<std::string> gameDir;
        bool verbose;
        bool playMusic;
    } cases[] = {
        {{}, Verb::Window, "", std::nullopt, false, true},
        {{"--set", "German"}, Verb::Set, "German", std::nullopt, false, true},
        {{"--set=German"}, Verb::Set, "German", std::nullopt, false, true},
        {{"--set="}, Verb::Set, "", std::nullopt, false, true},  // an empty language, refused later
        // The next argument is the value, whatever it looks like.
        {{"--set", "--get"}, Verb::Set, "--get", std::nullopt, false, true},
        {{"--set", "-v"}, Verb::Set, "-v", std::nullopt, false, true},
        {{"--set", "a=b"}, Verb::Set, "a=b", std::nullopt, false, true},
        {{"--set=a=b"}, Verb::Set, "a=b", std::nullopt, false, true},
        // Options after a value, in any order.
        {{"--game-dir", "g", "--get", "-v"}, Verb::Get, "", "g", true, true},
        {{"--game-dir=g=h", "--get"}, Verb::Get, "", "g=h", false, true},
        // A letter by its long form's dashes, letters run together.
        {{"--get", "--v"}, Verb::Get, "", std::nullopt, true, true},
        {{"--h"}, Verb::Help, "", std::nullopt, false, true},
        {{"-V"}, Verb::Version, "", std::nullopt, false, true},
        {{"--list-games", "-vv"}, Verb::ListGames, "", std::nullopt, true, true},
        {{"--game-dir", "g", "--no-music"}, Verb::Window, "", "g", false, false},
        {{"--game-dir", "-"}, Verb::Window, "", "-", false, true},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseArguments(c.arguments);
        // EXPECT goes on after a failure, so the trace tells which row each message belongs to.
        SCOPED_TRACE(Joined(c.arguments));
        EXPECT_EQ(line.error, std::nullopt);
        EXPECT_EQ(line.verb, c.verb);
        EXPECT_EQ(line.language, c.language);
        EXPECT_EQ(line.gameDir, c.gameDir);
        EXPECT_EQ(line.verbose, c.verbose);
        EXPECT_EQ(line.playMusic, c.playMusic);
    }
}

// In --set --bad --worse the value of --set is --bad, so --worse is the first unknown option; in
// --bad --set the unknown option comes before the missing value and is told instead. -h and --help
// count as one option given twice. A first -- ends the options, so a second one is an ordinary
// argument.
TEST(CommandLine, SaysWhatIsWrongWithTheFirstWrongArgument) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--frobnicate", "--bad"}, "unknown option '--frobnicate'."},
        {{"--get", "--frob=1"}, "unknown option '--frob'."},
        {{"--=1"}, "unknown option '--'."},
        {{"---get"}, "unknown option '---get'."},
        {{"-x"}, "unknown option '-x'."},
        {{"-vxy"}, "unknown option '-x' in '-vxy'."},
        // "=" after a letter that takes no value is a letter of its own.
        {{"--get", "-v=1"}, "unknown option '-=' in '-v=1'."},
        {{"-help"}, "unknown option '-e' in '-help'."},
        {{"--get=1"}, "--get takes no value."},
        {{"--v=1"}, "--v takes no value."},
        {{"--get", "--game-dir"}, "missing value after '--game-dir'."},
        // The first fault is told, even where a later argument is wrong as well.
        {{"--set", "--bad", "--worse"}, "unknown option '--worse'."},
        {{"--bad", "--set"}, "unknown option '--bad'."},
        {{"--get", "--get"}, "--get given twice."},
        {{"-h", "--help"}, "--help given twice."},
        {{"--get", "-vV"}, "--get and -V cannot be used together."},
        {{"--list-games", "--set", "x"}, "--list-games and --set cannot be used together."},
        {{"--get", "--game-dir", "a", "--game-dir=a"}, "--game-dir given twice."},
        {{"--get", "--game-dir="}, "--game-dir needs a folder."},
        {{"--get", "--game="}, "--game needs a number, an origin or a Steam app id."},
        {{"--get", "--game", "1", "--game", "2"}, "--game given twice."},
        {{"--get", "x", "y"}, "unexpected argument 'x'."},
        {{"--get", "-"}, "unexpected argument '-'."},
        {{"--get", ""}, "unexpected argument ''."},
        // After "--", nothing is an option.
        {{"--get", "--", "--set"}, "unexpected argument '--set'."},
        {{"--", "--"}, "unexpected argument '--'."},
        {{"--version", "-v"},
         "--verbose works with --get, --set and --list-games (the version is -V)."},
        {{"--json"}, "--json works with --list-games only."},
    };
    for (const auto& c : cases) {
        // A line accepted by mistake has no error, and an empty optional equals no text, so it
        // fails here too.
        EXPECT_EQ(ParseArguments(c.arguments).error, c.error) << Joined(c.arguments);
    }
}

TEST(CommandLine, HelpListsEveryOptionWithinEightyColumns) {
    const std::string help = command_line::HelpText();
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        // getline drops the newline, so 79 leaves the eightieth column free. size counts bytes, so
        // a character outside ASCII would count as two or more.
        EXPECT_LE(line.size(), 79U) << line;
    }
    for (const command_line::Option& option : command_line::Options()) {
        const std::string names =
            (option.letter.empty() ? "  --" : "  -" + std::string(option.letter) + ", --") +
            std::string(option.name);
        // The newline in front ties the match to the start of a line, so a name mentioned inside a
        // description does not count. What follows the name is not checked.
        EXPECT_NE(help.find("\n" + names), std::string::npos) << names;
    }
    // A description that takes several lines goes on in its column.
    EXPECT_NE(help.find("  --set <language>     Set the game's language to <language> (English, "
                        "German,\n                       French, Italian or Spanish, in any "
                        "case), and exit.\n"),
              std::string::npos)
        << help;
}

TEST(CommandLine, VersionLineNamesTheProgram) {
    // OV_TEST_VERSION has to be a quoted string, since the compiler joins the two literals into
    // one.
    EXPECT_EQ(command_line::VersionLine(), "ostrevane-language " OV_TEST_VERSION);
}

}  // namespace
