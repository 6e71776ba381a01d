#include "app/linux/window_environment.h"

#include <cstdlib>
#include <string>

#include "app/linux/process_tuning.h"
#include "music/stream_identity_linux.h"

namespace window_environment {
namespace {

constexpr const char* kStartupId = "DESKTOP_STARTUP_ID";

// Qt's X11 connection takes the launcher's startup notification id from the environment and
// removes the variable, by then beside the program's other threads. Removing the last variable
// only moves the array's end one place up; removing another moves every later one down a place
// under the feet of a thread that walks the array, which may then miss a variable. So the id
// is made the last variable.
void PutStartupIdLast() {
    const char* id = std::getenv(kStartupId);
    if (id == nullptr) {
        return;
    }
    const std::string value = id;
    unsetenv(kStartupId);
    setenv(kStartupId, value.c_str(), 1);
}

}  // namespace

void Settle() {
    // The toolkit's, for a faster start.
    process_tuning::SetEnvironment();
    // The tune's player is loaded later, beside the window's threads.
    music::NameTheStreamIcon();
    PutStartupIdLast();
}

}  // namespace window_environment
