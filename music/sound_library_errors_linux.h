#pragma once

namespace music {

// The Linux sound library writes its errors (for instance "cannot find card '0'" on a machine
// without a sound card) to stderr. SDL opens it at run time and offers no switch for that, so
// this loads the same library the same way and gives it an error handler that drops them. A
// machine without the library is left as it is. Safe to call more than once.
void SilenceSoundLibraryErrors();

}  // namespace music
