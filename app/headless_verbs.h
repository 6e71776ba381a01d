#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/command_line.h"
#include "app/start_options.h"

// The verbs that run without a window, and the answer to a wrong command line.
namespace headless_verbs {

// Runs the command line's verb, or tells what is wrong with it; the exit code. Needs neither a
// display nor sound.
int Run(const command_line::CommandLine& commandLine, std::ostream& out, std::ostream& err);

// What the window starts with: the folder --game-dir gives or the one --game picks (nothing,
// having said on err why, when it picks none), and whether the tune plays.
std::optional<StartOptions> WindowStartOptions(const command_line::CommandLine& commandLine,
                                               std::ostream& err);

}  // namespace headless_verbs
