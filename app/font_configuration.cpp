#include "app/font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <future>
#include <thread>

namespace font_configuration {
namespace {

std::shared_future<void>& Loaded() {
    static std::shared_future<void> loaded;
    return loaded;
}

}  // namespace

void WarmUp() {
    // The configuration becomes the process's current one; loading it is safe from any thread.
    std::packaged_task<void()> load([] { FcInit(); });
    Loaded() = load.get_future().share();
    // Detached, the thread hands its stack back to the C library when it ends, for the next
    // thread started to reuse; a joinable one keeps it until joined, and nothing would join it.
    std::thread(std::move(load)).detach();
}

void LetGo() {
    if (Loaded().valid()) {
        Loaded().wait();
    }
    // Destroying the current configuration leaves none current; fontconfig loads one at its next
    // use. The fonts the window has loaded keep what they hold of it by reference.
    FcConfigDestroy(FcConfigGetCurrent());
    // Its pieces lie among the window's own on the heap, so few free pages come back without
    // asking.
    malloc_trim(0);
}

}  // namespace font_configuration
