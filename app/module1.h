#pragma once

#include "app/start_options.h"

// The start-up procedure.
namespace Module1 {

// Asks for the window; the window's frame loop then runs until the process ends, so this does
// not return while the program runs.
int Main(const StartOptions& options);

}  // namespace Module1
