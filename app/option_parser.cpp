/*
 * Sorts the command line into options found, their values and positional arguments, in one pass
 * made by the constructor. Its loop looks at the leading dashes and sends options to ReadLong or
 * ReadLetters, which look the name up in the table and pass the entry to Take, where finds and
 * values are recorded. The index is shared by reference, so a value read from the next argument is
 * passed over by the loop. A fault ends the pass, and what was recorded before it stays.
 */
#include "app/option_parser.h"

#include <utility>

namespace command_line {
namespace {

// The name an option was given by, as the table spells it, so that it outlives the arguments.
std::string_view TableName(const Option& option, std::string_view given) {
    return given == option.letter ? option.letter : option.name;
}

}  // namespace

ParsedArguments::ParsedArguments(std::span<const Option> options,
                                 std::span<const std::string> arguments)
    : options_(options) {
    bool onlyPositional = false;
    for (std::size_t at = 1; at < arguments.size() && !fault_; ++at) {
        const std::string& argument = arguments[at];
        if (onlyPositional) {
            positional_.push_back(argument);
        } else if (argument == "--") {
            onlyPositional = true;
        } else if (argument.starts_with("--")) {
            ReadLong(arguments, at);
        } else if (argument.starts_with('-') && argument.size() > 1) {
            ReadLetters(arguments, at);
        } else {
            positional_.push_back(argument);
        }
    }
}

void ParsedArguments::ReadLong(std::span<const std::string> arguments, std::size_t& at) {
    const std::string& argument = arguments[at];
    const std::size_t assign = argument.find('=');
    // Only the first "=" divides, so "--name=a=b" gives the value "a=b"; with none, find returns
    // npos and substr keeps the whole argument.
    const std::string typed = argument.substr(0, assign);
    const Option* option = OptionNamed(options_, std::string_view(typed).substr(2));
    if (option == nullptr) {
        fault_ = "unknown option '" + typed + "'.";
        return;
    }
    if (assign == std::string::npos) {
        Take(*option, typed, std::nullopt, arguments, at);
    } else if (option->TakesValue()) {
        // "--name=" hands over an empty value, not a missing one, so the next argument is left
        // alone.
        Take(*option, typed, argument.substr(assign + 1), arguments, at);
    } else {
        fault_ = typed + " takes no value.";
    }
}

// Letters run together: each an option, until one that takes a value, which takes the rest of
// the argument (after an "=") when there is any. An "=" after a letter that takes no value is
// a letter the table does not know.
void ParsedArguments::ReadLetters(std::span<const std::string> arguments, std::size_t& at) {
    const std::string& argument = arguments[at];
    for (std::size_t position = 1; position < argument.size(); ++position) {
        const std::string letter = argument.substr(position, 1);
        const Option* option = OptionNamed(options_, letter);
        if (option == nullptr) {
            fault_ = "unknown option '-" + letter + "'" +
                     (argument.size() > 2 ? " in '" + argument + "'." : ".");
            return;
        }
        if (option->TakesValue()) {
            std::optional<std::string> rest;
            if (position + 1 < argument.size()) {
                // For a letter x that takes a value, "-xabc" and "-x=abc" both give "abc"; "-x="
                // gives an empty value, since substr may start at the string's end.
                rest = argument.substr(argument[position + 1] == '=' ? position + 2 : position + 1);
            }
            Take(*option, "-" + letter, std::move(rest), arguments, at);
            return;
        }
        Take(*option, "-" + letter, std::nullopt, arguments, at);
    }
}

void ParsedArguments::Take(const Option& option, std::string_view typed,
                           std::optional<std::string> value, std::span<const std::string> arguments,
                           std::size_t& at) {
    const std::string_view given = typed.substr(typed.find_first_not_of('-'));
    // Recorded before the value is looked for, so an option whose value is missing is still in
    // Found() beside the fault.
    found_.push_back({&option, TableName(option, given)});
    if (!option.TakesValue()) {
        return;
    }
    if (!value) {
        if (at + 1 == arguments.size()) {
            fault_ = "missing value after '" + std::string(typed) + "'.";
            return;
        }
        // The next argument is the value whatever it looks like, a leading dash included; moving
        // the index here keeps the loop from reading it again.
        value = arguments[++at];
    }
    values_.emplace_back(&option, std::move(*value));
}

bool ParsedArguments::IsSet(std::string_view name) const {
    for (const FoundOption& found : found_) {
        if (found.option->name == name) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> ParsedArguments::Values(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [option, value] : values_) {
        if (option->name == name) {
            values.push_back(value);
        }
    }
    return values;
}

std::string ParsedArguments::Value(std::string_view name) const {
    const std::vector<std::string> values = Values(name);
    // An option given an empty value and one not given both come back empty; IsSet tells them
    // apart.
    return values.empty() ? std::string() : values.back();
}

}  // namespace command_line
