#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "music/output_keeper_linux.h"

namespace music {

// Plays one song at a time on the default audio output, in an endless loop. Starting SDL's
// audio and opening the output take a millisecond where there is no sound card, but can take
// much longer on a desktop sound server, so an output keeper does both on a thread of its own,
// and opens another output whenever the one it has is lost; Play waits for the first attempt
// only up to its patience. All calls come from one thread, and none waits on the output
// beyond that patience.
class Player {
public:
    static constexpr std::chrono::milliseconds kPatience{30};

    explicit Player(std::chrono::milliseconds patience = kPatience) : patience_(patience) {}
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    // Stops the sound and lets go of the audio output and of SDL's audio.
    ~Player() = default;

    // The volume on the program's scale, 0 silent to 25 full; above 25 counts as 25. It applies
    // to the song playing and to the songs started after it.
    void SetVolume(std::int32_t volume);

    // Stops what plays, then starts the module from its beginning. True when the song is
    // playing, or when the output is still being opened after the patience has run out (it
    // then plays as soon as the output is open). False when the bytes are not a module, in
    // silence. False too when no audio driver or output could be started within the patience;
    // the song then waits, and plays as soon as a later attempt opens an output.
    bool Play(std::span<const std::uint8_t> module);

    // Stops what plays; the output stays open, silent.
    void Stop();

    // Waits while an attempt to open an output is under way. True when an output is open.
    bool WaitForOutput();

private:
    std::chrono::milliseconds patience_;
    std::int32_t volume_ = 25;
    std::unique_ptr<OutputKeeper> keeper_;  // from the first song on
};

}  // namespace music
