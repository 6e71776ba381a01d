#pragma once

#include "app/start_options.h"

// The start-up procedure, on Windows.
namespace Module1 {

// Starts GDI+ and asks for the window; the window's frame loop then runs until the process ends,
// so this does not return while the program runs. The window starts as the command line says.
void Main(const StartOptions& options);

}  // namespace Module1
