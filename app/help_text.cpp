/*
 * Builds the help as one string: a usage line, the fixed description, the options in two columns
 * and the fixed text after them. Only the option part is computed: OptionLines takes the names
 * from NamesOf, sets the column by the widest, and has Wrapped break each description to the room
 * left beside it. The fixed texts are broken by hand, so an edit to them has to keep within the
 * line width itself.
 */
#include "app/help_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/option_table.h"
#include "app/program_name.h"

namespace command_line {
namespace {

constexpr std::string_view kDescription =
    "Sets the language the game Ostrevane runs in: the key Language of section\n"
    "OV3_INIT in the game's bin/OV3Init.ini. Without --get, --set or --list-games\n"
    "it opens the window.\n";

// The leading newline leaves a blank line after the last option. OV_HOMEPAGE_URL is joined by
// literal concatenation, so it has to be a string literal.
constexpr std::string_view kAfterOptions =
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

// The help's lines end before this column.
constexpr std::size_t kLineWidth = 79;
// Where the option column starts.
constexpr std::string_view kIndent = "  ";

// An option's names as the help shows them: "-v, --verbose", "--set <language>".
std::string NamesOf(const Option& option) {
    std::string names = option.letter.empty() ? "" : "-" + std::string(option.letter) + ", ";
    names += "--" + std::string(option.name);
    if (option.TakesValue()) {
        names += " <" + std::string(option.valueName) + ">";
    }
    return names;
}

// Words in lines of at most width characters, each word on the line it fits on; a word longer
// than a line has one of its own.
std::vector<std::string_view> Wrapped(std::string_view text, std::size_t width) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.size();
        if (end > width) {
            // A blank at index width still counts, since the line ends before it: at width 10,
            // "alpha beta gamma" breaks at index 10 into "alpha beta" and "gamma". A blank at 0 is
            // passed over, as it would give an empty line; the line then runs on to the next blank
            // or the end.
            const std::size_t blank = text.rfind(' ', width);
            end = blank != std::string_view::npos && blank > 0 ? blank : text.find(' ', width);
            end = std::min(end, text.size());
        }
        lines.push_back(text.substr(0, end));
        // The blank broken at is dropped with the line. On the last line end + 1 lies past the
        // text, and remove_prefix must not go beyond it.
        text.remove_prefix(std::min(text.size(), end + 1));
    }
    return lines;
}

// Each option on the lines its description takes, the names in a column as wide as the widest
// names and a blank.
std::string OptionLines(std::span<const Option> options) {
    std::size_t column = 0;
    for (const Option& option : options) {
        column = std::max(column, NamesOf(option).size() + 1);
    }
    // The indent, the column and the blank after it come off the line: were "--set <language>" (16
    // characters) the widest, the column would be 17 and the description would get 59.
    const std::size_t width = kLineWidth - kIndent.size() - column - 1;
    std::string text;
    for (const Option& option : options) {
        std::string names = NamesOf(option);
        for (const std::string_view line : Wrapped(option.description, width)) {
            // Names cleared after the first line are refilled with blanks here, so the further
            // lines start under the description.
            names.resize(column, ' ');
            text += std::string(kIndent) + names + ' ' + std::string(line) + '\n';
            names.clear();
        }
    }
    return text;
}

}  // namespace

std::string HelpText() {
    return "Usage: " + std::string(kProgramName) + " [options]\n" + std::string(kDescription) +
           "\nOptions:\n" + OptionLines(Options()) + std::string(kAfterOptions);
}

}  // namespace command_line
