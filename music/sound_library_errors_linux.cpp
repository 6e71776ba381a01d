#include "music/sound_library_errors_linux.h"

#include <dlfcn.h>

namespace music {
namespace {

// The library's handler type: file, line, function, error number and a printf format.
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void DropError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceSoundLibraryErrors() {
    // The handle is kept for the life of the process: were the library unloaded and loaded
    // again by SDL, its default handler would be back.
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return;
    }
    auto set_handler =
        reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (set_handler != nullptr) {
        set_handler(&DropError);
    }
}

}  // namespace music
