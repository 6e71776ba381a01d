#pragma once

#include <string>

namespace command_line {

// The help --help prints: how to start the program, what it does, each option of the table
// with its description wrapped beside it, what the verbs print, the exit codes and where to
// report problems. Every line fits 80 columns.
std::string HelpText();

}  // namespace command_line
