#pragma once

#include <memory>
#include <optional>

#include "music/audio_device_linux.h"
#include "music/audio_system_linux.h"

namespace music {

// A started audio driver with its output open. The output is closed before the driver stops.
struct AudioOutput {
    std::unique_ptr<AudioSystem> system;
    std::unique_ptr<AudioDevice> device;
};

// Opens an output on the first driver that gives one. A driver the user names in
// SDL_AUDIODRIVER is the only one tried. Otherwise SDL's own choice comes first, then SDL's
// PipeWire and PulseAudio drivers by name: SDL prefers its sound library driver to PipeWire,
// and on a PipeWire desktop without the PulseAudio service that driver starts but finds no
// device. Nothing, in silence, when no driver gives an output. Needs the one SDL audio driver
// at a time: no other output may be open.
std::optional<AudioOutput> OpenAudioOutput();

}  // namespace music
