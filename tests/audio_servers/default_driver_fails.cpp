// Preloaded into the program by the sound-server scenario in which SDL's own choice of driver
// fails while the drivers named after it could open: SDL is asked for a driver that does not
// exist in place of its default, and keeps every named driver as it is.
#include <dlfcn.h>

namespace {

using AudioInit = int (*)(const char*);

AudioInit RealAudioInit() {
    // The player is loaded as a module with SDL in its own scope, which RTLD_NEXT does not see:
    // the library already loaded is looked up by name.
    void* sdl = ::dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return sdl != nullptr ? reinterpret_cast<AudioInit>(::dlsym(sdl, "SDL_AudioInit")) : nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int SDL_AudioInit(const char* driver) {
    // The handle is kept: SDL stays loaded, and the address valid, when the player goes.
    static const AudioInit real = RealAudioInit();
    if (real == nullptr) {
        return -1;
    }
    return real(driver != nullptr ? driver : "no-such-driver");
}
