#pragma once

// Exit codes of the verbs, and of the programs that start one another.
namespace command_line {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;     // a wrong command line, or no display for the window
inline constexpr int kExitNotFound = 2;  // no settings file, or no language in it
inline constexpr int kExitWriteFailed = 3;

}  // namespace command_line
