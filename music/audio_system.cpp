#include "music/audio_system.h"

#include <SDL.h>

#include "music/sound_library_errors.h"

namespace music {

std::unique_ptr<AudioSystem> AudioSystem::Start(const char* driver) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SilenceSoundLibraryErrors();
    // Only the audio part of SDL, so that one driver can be stopped and another started; SDL's
    // event queue stays out of it, as the program reads no SDL events.
    if (SDL_AudioInit(driver) != 0) {
        return nullptr;
    }
    return std::unique_ptr<AudioSystem>(new AudioSystem());
}

AudioSystem::~AudioSystem() {
    SDL_AudioQuit();
}

const char* AudioSystem::DriverName() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : "";
}

}  // namespace music
