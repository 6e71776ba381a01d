#pragma once

// The package's programs start one another by exec: each looks for the other in its own place,
// never on PATH.
namespace program_exec {

// The programs the launcher becomes: the window program when started with no argument, else the
// command line.
inline constexpr const char* kWindowProgramName = "ostrevane-language-window";
inline constexpr const char* kCliProgramName = "ostrevane-language-cli";

// Replaces this process with the package's program `name`, handing it `argv` as it stands.
// Looks beside this program (the build tree), then in the folder the package installs its
// helper programs in. Returns only when that fails, having said why on standard error.
void ExecProgram(const char* name, char** argv);

}  // namespace program_exec
