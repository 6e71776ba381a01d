#pragma once

#include <span>
#include <string>
#include <string_view>

// The program's options, in the order the help lists them: the parser reads the command line
// over this table, and the help is printed from it.
namespace command_line {

// What the program does: a verb's answer, or the window when no verb is given.
enum class Verb { Window, Get, Set, ListGames, Help, Version };

struct Option {
    std::string_view letter;     // the short name, "-v" without its dash; empty when none
    std::string_view name;       // the long name, "--verbose" without its dashes
    std::string_view valueName;  // what the help calls its value; empty when it takes none
    Verb verb = Verb::Window;    // the verb it names; Verb::Window for the others
    std::string description;     // as the help gives it, on one line before wrapping

    bool TakesValue() const { return !valueName.empty(); }
};

// Every option of the program.
std::span<const Option> Options();

// The option a name (a letter or a long name, without dashes) stands for; nothing when none.
const Option* OptionNamed(std::span<const Option> options, std::string_view name);

}  // namespace command_line
