#pragma once

#include <atomic>
#include <chrono>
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
    // An output that has not asked for samples for this long is taken as lost. A callback is
    // due every 46 ms, but a sound server may hold a new stream back for a couple of seconds
    // while its sink starts.
    static constexpr std::chrono::milliseconds kStallLimit{3000};

    // The driver's default output, opened and running (silent until a song is handed over);
    // nothing when it cannot be opened. Needs a started AudioSystem. May take a while on a
    // sound server.
    static std::unique_ptr<AudioDevice> Open();

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    // Closes the output; SDL waits for a callback that is running to finish.
    ~AudioDevice();

    // Replaces what plays by this song, from where the song stands; nothing means silence.
    void Play(std::optional<Song> song);

    // Takes the song away, where it stands, and leaves silence.
    std::optional<Song> Take();

    void SetMixVolume(int percent);

    // True once the output is gone: the driver reported it lost (its sound server went away),
    // or it stopped asking for samples.
    bool Lost() const;

private:
    using Clock = std::chrono::steady_clock;

    AudioDevice() = default;
    static void Fill(void* self, std::uint8_t* stream, int length);

    std::uint32_t id_ = 0;      // SDL's device id; 0 for none
    std::optional<Song> song_;  // guarded by the device's lock
    // When the callback last ran, in Clock's ticks; written by SDL's thread.
    std::atomic<Clock::rep> last_fill_{Clock::now().time_since_epoch().count()};
};

}  // namespace music
