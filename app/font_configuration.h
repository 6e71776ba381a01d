#pragma once

// The font configuration is fontconfig's rules, read from the system's and the user's files at
// the first use of a font: some 250 KiB of the heap in many small pieces. The window needs it
// only while it looks its fonts up, which it does as it is built and first painted.
namespace font_configuration {

// Loads the configuration on a thread of its own, while the process goes on loading the window
// system; the window's first paint then finds it loaded instead of reading it first.
void WarmUp();

// Lets the configuration go, once the window's fonts are loaded, and hands the heap pages it
// held back to the system. Should a font be looked up again (a text in a script the window's
// fonts lack, say), fontconfig loads the configuration anew by itself. Waits for the warm-up to
// end first, so that it cannot load the configuration again behind this.
void LetGo();

}  // namespace font_configuration
