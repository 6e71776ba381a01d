#pragma once

// The wave-out declarations need windows.h before them.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "music/song.h"

namespace music {

// An open wave-out device playing 44.1 kHz 16-bit stereo, and the ring of buffers the player
// renders into: each buffer is either queued on the device or free for the next stretch of the
// song. The device signals the event it was opened with each time it has played a buffer.
// Owned by the player's thread, which alone calls it.
class WaveOutDevice {
public:
    static constexpr WORD kChannels = 2;
    static constexpr std::size_t kBuffers = 4;
    // About 93 ms a buffer, some 370 ms queued in all: enough for a busy machine to keep up.
    static constexpr std::size_t kFramesPerBuffer = 4096;

    // The device (WAVE_MAPPER: the system's choice) opened, with its buffers prepared; nothing
    // when there is none, or it cannot be opened for this format.
    static std::unique_ptr<WaveOutDevice> Open(UINT device, HANDLE bufferDone);

    WaveOutDevice(const WaveOutDevice&) = delete;
    WaveOutDevice& operator=(const WaveOutDevice&) = delete;
    // Drops what is queued, unprepares the buffers, then closes the device.
    ~WaveOutDevice();

    // Drops what is queued, at once: every buffer comes back free.
    void Reset();

    // Renders the next stretches of the song into the free buffers, in turn, and queues them.
    // False when the device refuses a buffer: it is gone, and plays no more.
    bool QueueFreeBuffers(Song& song);

private:
    static constexpr std::size_t kBufferSamples = kFramesPerBuffer * kChannels;

    explicit WaveOutDevice(HWAVEOUT handle);
    // The samples (left, right, left, ...) of one buffer of the ring.
    std::span<std::int16_t> BufferSamples(std::size_t buffer);

    HWAVEOUT handle_;
    std::vector<std::int16_t> samples_;
    // The device holds their addresses from the moment they are prepared: they never move.
    std::array<WAVEHDR, kBuffers> headers_{};
};

}  // namespace music
