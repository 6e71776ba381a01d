#include "app/font_warm_up.h"

#include <fontconfig/fontconfig.h>

std::jthread WarmUpFonts() {
    // The configuration becomes the process's current one; loading it is safe from any thread.
    return std::jthread([] { FcInit(); });
}
