#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/option_table.h"

// The arguments read over a table of options, as command lines have long been read: "--name" or
// "--name=value", letters run together after one dash ("-vh"), a value as the next argument
// when no "=" gives it, "--" before arguments that are no options, "-" alone an argument.
namespace command_line {

// One option as the command line gave it.
struct FoundOption {
    const Option* option;
    std::string_view name;  // the name it was given by: its letter, or its long name
};

class ParsedArguments {
public:
    // Reads arguments (the program's own name first, which is skipped) over options, which
    // must outlive the result. Stops at the first fault.
    ParsedArguments(std::span<const Option> options, std::span<const std::string> arguments);

    // What is wrong with the first argument the table does not take, in words and with the
    // option as it was typed: an unknown option, a missing value, a value for an option that
    // takes none. Nothing when every argument was read.
    const std::optional<std::string>& Fault() const { return fault_; }

    // Every option given, in order; one given twice comes twice.
    const std::vector<FoundOption>& Found() const { return found_; }

    // Whether the option of that long name was given, by either of its names.
    bool IsSet(std::string_view name) const;

    // The values given to the option of that long name, in order.
    std::vector<std::string> Values(std::string_view name) const;

    // The last of them; empty when none.
    std::string Value(std::string_view name) const;

    // The arguments that are no options, nor their values.
    const std::vector<std::string>& Positional() const { return positional_; }

private:
    // Each reads the argument at `at`, and the next one when it is the option's value, moving
    // `at` past what it read.
    void ReadLong(std::span<const std::string> arguments, std::size_t& at);
    void ReadLetters(std::span<const std::string> arguments, std::size_t& at);
    // Records the option found, with its value when it takes one: the given one, else the next
    // argument; a fault when there is none.
    void Take(const Option& option, std::string_view typed, std::optional<std::string> value,
              std::span<const std::string> arguments, std::size_t& at);

    std::span<const Option> options_;
    std::optional<std::string> fault_;
    std::vector<FoundOption> found_;
    std::vector<std::pair<const Option*, std::string>> values_;
    std::vector<std::string> positional_;
};

}  // namespace command_line
