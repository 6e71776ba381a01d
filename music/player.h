#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <thread>

#include "music/audio_device.h"
#include "music/audio_system.h"

namespace music {

// Plays one song at a time on the default audio output, in an endless loop. Opening the output
// can be slow on a desktop sound server, so it is done on a thread of its own and Play returns
// at once; the device, once open, stays open for the next songs. All calls come from one thread.
class Player {
public:
    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    // Stops the sound and lets go of the audio output and of SDL's audio.
    ~Player();

    // The volume on the program's scale, 0 silent to 25 full; above 25 counts as 25. It applies
    // to the song playing and to the songs started after it.
    void SetVolume(std::int32_t volume);

    // Stops what plays, then starts the module from its beginning. True when the module loaded
    // and an audio driver was started: the song is then playing, or will be as soon as the
    // output has opened. False, and silence, when the bytes are not a module or no audio driver
    // could be started.
    bool Play(std::span<const std::uint8_t> module);

    // Stops what plays; the output stays open, silent.
    void Stop();

    // Waits until an output that is being opened is open, or has failed to open. True when an
    // output is open.
    bool WaitForOutput();

private:
    std::int32_t volume_ = 25;
    std::unique_ptr<AudioSystem> system_;
    // Written by the opener thread while it runs; read here only after it has been joined.
    std::unique_ptr<AudioDevice> device_;
    std::thread opener_;
};

}  // namespace music
