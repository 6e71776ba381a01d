/*
 * Builds the table of options on the first call to Options, and finds an entry in it by letter or
 * long name. The table is static, so the spans and Option pointers taken from it stay good after
 * the call returns. An entry takes a value exactly when its third field, the value's name, is
 * filled in.
 */
#include "app/option_table.h"

#include <array>

#include "locate/origins.h"
#include "settings/languages.h"
#include "text/word_list.h"

namespace command_line {

std::span<const Option> Options() {
    // Help and version in the voice of the others; the lists the help gives come from the
    // tables that hold them.
    static const std::array<Option, 10> options = {{
        {"h", "help", {}, Verb::Help, "Print this help, and exit."},
        {"V", "version", {}, Verb::Version, "Print the program's name and version, and exit."},
        {{}, "get", {}, Verb::Get, "Print the language the game is set to, and exit."},
        {{},
         "set",
         "language",
         Verb::Set,
         "Set the game's language to <language> (" + text::WordList(settings::kLanguages, " or ") +
             ", in any case), and exit."},
        {{}, "list-games", {}, Verb::ListGames, "Print each game install found, and exit."},
        {{},
         "json",
         {},
         Verb::Window,
         "With --list-games: print the installs as JSON (number, origin, folder, settings file, "
         "language, Steam app id, default)."},
        {{},
         "game-dir",
         "folder",
         Verb::Window,
         "Use the game folder <folder> (the one that holds bin, or bin itself) instead of the "
         "default one."},
        {{},
         "game",
         "selector",
         Verb::Window,
         "Use the install <selector> names: its number in --list-games, where it was found (" +
             locate::OriginNameList() + ") or its Steam app id (Proton prefixes)."},
        {"v",
         "verbose",
         {},
         Verb::Window,
         "Print to standard error each place the search looked at and why it passed it over."},
        {{}, "no-music", {}, Verb::Window, "Open the window without playing the tune."},
    }};
    return options;
}

const Option* OptionNamed(std::span<const Option> options, std::string_view name) {
    for (const Option& option : options) {
        // Entries without a letter hold an empty one, which an empty name would equal: "--=x"
        // would otherwise be read as "get". Case counts, so "v" and "V" are different options.
        if (!name.empty() && (name == option.letter || name == option.name)) {
            // The loop variable is a reference, so this points into the caller's table; a copy
            // would be gone on return.
            return &option;
        }
    }
    return nullptr;
}

}  // namespace command_line
