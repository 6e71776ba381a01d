#pragma once

#include "app/start_options.h"

// The start-up procedure.
namespace Module1 {

// Starts the window system and asks for the window; the window's frame loop then runs until the
// process ends, so this does not return while the program runs. Returns the exit code when no
// window can be opened (no display).
int Main(int argc, char** argv, const StartOptions& options);

}  // namespace Module1
