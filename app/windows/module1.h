#pragma once

// The start-up procedure, on Windows.
namespace Module1 {

// Starts GDI+ and asks for the window; the window's frame loop then runs until the process ends,
// so this does not return while the program runs. Reads no command line.
void Main();

}  // namespace Module1
