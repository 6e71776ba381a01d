/*
 * Pairs a started SDL driver with an open device, going from SDL's own choice to two named drivers
 * unless the user has named one.
 */
#include "music/audio_output_linux.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace music {
namespace {

std::optional<AudioOutput> OpenOn(const char* driver) {
    AudioOutput output;
    output.system = AudioSystem::Start(driver);
    if (!output.system) {
        return std::nullopt;
    }
    output.device = AudioDevice::Open();
    if (!output.device) {
        // Returning drops the local output, which stops the driver that did start, so that the
        // next call can start another.
        return std::nullopt;
    }
    return output;
}

bool UserNamesDriver() {
    const char* named = std::getenv("SDL_AUDIODRIVER");
    return named != nullptr && *named != '\0';
}

}  // namespace

std::optional<AudioOutput> OpenAudioOutput() {
    std::optional<AudioOutput> output = OpenOn(nullptr);
    if (output || UserNamesDriver()) {
        return output;
    }
    for (const char* driver : {"pipewire", "pulseaudio"}) {
        output = OpenOn(driver);
        if (output) {
            return output;
        }
    }
    return std::nullopt;
}

}  // namespace music
