#pragma once

// The window lives in a program of its own, so that the command line's verbs start without
// loading the window system's libraries.
namespace window_launch {

// Replaces this process with the window program, handing it the same arguments. Returns only
// when that fails, having said why on standard error; then the exit code.
int ExecWindowProgram(char** argv);

}  // namespace window_launch
