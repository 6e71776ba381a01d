#pragma once

#include <ostream>

#include "app/command_line.h"

// The verbs that run without a window, and the answer to a wrong command line.
namespace headless_verbs {

// Runs the command line's verb, or tells what is wrong with it; the exit code. Needs an
// application object, but neither a display nor sound.
int Run(const command_line::CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace headless_verbs
