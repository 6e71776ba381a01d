#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>

#include "music/audio_device.h"
#include "music/audio_system.h"

namespace music {

// Plays one song at a time on the default audio output, in an endless loop. Starting SDL's
// audio and opening the output take a millisecond where there is no sound card, but can take
// much longer on a desktop sound server, so both are done on a thread of their own; Play waits
// for them only up to its patience. The output, once open, stays open for the next songs. All
// calls come from one thread.
class Player {
public:
    static constexpr std::chrono::milliseconds kPatience{30};

    explicit Player(std::chrono::milliseconds patience = kPatience) : patience_(patience) {}
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    // Stops the sound and lets go of the audio output and of SDL's audio.
    ~Player();

    // The volume on the program's scale, 0 silent to 25 full; above 25 counts as 25. It applies
    // to the song playing and to the songs started after it.
    void SetVolume(std::int32_t volume);

    // Stops what plays, then starts the module from its beginning. True when the song is
    // playing, or when the output is still being opened after the patience has run out (it
    // then plays as soon as the output is open). False, and silence, when the bytes are not a
    // module, or when no audio driver or output could be started within the patience.
    bool Play(std::span<const std::uint8_t> module);

    // Stops what plays; the output stays open, silent.
    void Stop();

    // Waits until an output that is being opened is open, or has failed to open. True when an
    // output is open.
    bool WaitForOutput();

private:
    std::chrono::milliseconds patience_;
    std::int32_t volume_ = 25;
    // Both written by the opener thread while it runs; read here only after it has been joined.
    std::unique_ptr<AudioSystem> system_;
    std::unique_ptr<AudioDevice> device_;
    std::thread opener_;
};

}  // namespace music
