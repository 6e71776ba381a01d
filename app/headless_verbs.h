#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/command_line.h"

// The verbs that run without a window, and the answer to a wrong command line.
namespace headless_verbs {

// Runs the command line's verb, or tells what is wrong with it; the exit code. Needs an
// application object, but neither a display nor sound.
int Run(const command_line::CommandLine& commandLine, std::ostream& out, std::ostream& err);

// The bin folder the verbs would work on: the one --game-dir gives, the one --game picks (saying
// on err why it picks none), or the default.
std::optional<std::string> SelectedBinFolder(const command_line::CommandLine& commandLine,
                                             std::ostream& err);

// The same, in a process of its own: makes the application object (a QCoreApplication: no
// window system plugin, no sound) and answers on standard output and standard error.
int RunInProcess(int argc, char** argv, const command_line::CommandLine& commandLine);

}  // namespace headless_verbs
