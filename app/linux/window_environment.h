#pragma once

// The environment variables the window program sets for the toolkit and the sound libraries.
//
// The C library's setenv grows the variables' array by moving it and freeing the old one, while
// getenv walks the array without a lock: a thread that reads a variable while another adds one
// may read freed memory and crash. The window program's threads read the environment (the font
// configuration's loader, the sound libraries), so every variable is added here, before the
// first thread starts, and none after.
namespace window_environment {

// Adds the variables, keeping every one the user has set. Call it while the process has one
// thread.
void Settle();

}  // namespace window_environment
