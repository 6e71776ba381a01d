#include "music/audio_system.h"

#include <SDL.h>

#include "music/sound_library_errors.h"

namespace music {

std::unique_ptr<AudioSystem> AudioSystem::Start() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SilenceSoundLibraryErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    return std::unique_ptr<AudioSystem>(new AudioSystem());
}

AudioSystem::~AudioSystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace music
