#include "app/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace font_configuration {

void WarmUp() {
    // The configuration becomes the process's current one; loading it is safe from any thread.
    // Detached, the thread hands its stack back to the C library when it ends, for the next
    // thread started to reuse; a joinable one keeps it until joined, and nothing would join it.
    std::thread([] { FcInit(); }).detach();
}

}  // namespace font_configuration
