#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "music/song.h"

namespace music {

// An SDL audio output whose callback, on SDL's own thread, renders the current song. The song
// and its volume are the only state shared with that thread, and they are only touched under
// the device's lock.
class AudioDevice {
public:
    // The default output, opened and running (silent until a song is handed over); nothing when
    // it cannot be opened. Needs a started AudioSystem. May take a while on a sound server.
    static std::unique_ptr<AudioDevice> Open();

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    // Closes the output; SDL waits for a callback that is running to finish.
    ~AudioDevice();

    // Replaces what plays by this song, from its beginning; nothing means silence.
    void Play(std::optional<Song> song);

    void SetMixVolume(int percent);

private:
    AudioDevice() = default;
    static void Fill(void* self, std::uint8_t* stream, int length);

    std::uint32_t id_ = 0;      // SDL's device id; 0 for none
    std::optional<Song> song_;  // guarded by the device's lock
};

}  // namespace music
