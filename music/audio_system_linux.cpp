#include "music/audio_system_linux.h"

#include <SDL.h>

#include "music/sound_library_errors_linux.h"
#include "music/stream_identity_linux.h"

namespace music {

std::unique_ptr<AudioSystem> AudioSystem::Start(const char* driver) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kApplicationName);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kStreamName);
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
