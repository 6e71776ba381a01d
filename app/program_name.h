#pragma once

// The name the program goes by in its messages, whichever of its programs prints them.
namespace command_line {

inline constexpr const char* kProgramName = "ostrevane-language";

}  // namespace command_line
