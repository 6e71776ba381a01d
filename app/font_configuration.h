#pragma once

// The font configuration is fontconfig's rules, read from the system's and the user's files at
// the first use of a font.
namespace font_configuration {

// Loads the configuration on a thread of its own, while the process goes on loading the window
// system; the window's first paint then finds it loaded instead of reading it first.
void WarmUp();

}  // namespace font_configuration
