#pragma once

#include <string>
#include <vector>

namespace command_line {

// The process's arguments, its own name first, from the command line Windows keeps for it in
// UTF-16, split by CommandLineToArgvW, each as UTF-8 (a lone surrogate becomes U+FFFD).
std::vector<std::string> ProcessArguments();

}  // namespace command_line
