#pragma once

// The wave-out declarations need windows.h before them.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

#include "music/player_volume.h"
#include "music/song.h"

namespace music {

class WaveOutDevice;

// Plays one song at a time on a wave-out device, in an endless loop. The first song starts a
// thread of the player's own, which opens the device and then renders the song into the device's
// ring of buffers, a buffer each time the device has played one, and sleeps on two events
// meanwhile: the device's and the player's own, set by each call that hands it something to do.
// All calls come from one thread (the window's), and none waits on the device longer than the
// patience; the thread owns the device, and closes it before it ends.
class WaveOutPlayer {
public:
    static constexpr std::chrono::milliseconds kPatience{30};

    explicit WaveOutPlayer(UINT device = WAVE_MAPPER,
                           std::chrono::milliseconds patience = kPatience);
    WaveOutPlayer(const WaveOutPlayer&) = delete;
    WaveOutPlayer& operator=(const WaveOutPlayer&) = delete;
    // Stops the thread, which drops what is queued and closes the device first.
    ~WaveOutPlayer();

    // The volume on the program's scale, 0 silent to 25 full; above 25 counts as 25. It applies
    // to the song playing and to the songs started after it.
    void SetVolume(std::int32_t volume);

    // Stops what plays, then starts the module from its beginning, and returns as soon as the
    // thread has queued its first buffers. True then, and true too when the device is still
    // being opened after the patience has run out (the song plays once it is open). False when
    // the bytes are not a module, or when there is no device or it cannot be opened (in silence;
    // the next song tries again).
    bool Play(std::span<const std::uint8_t> module);

    // Stops what plays; the device stays open, silent.
    void Stop();

    // Waits while the device is being opened. True when it is open.
    bool WaitForDevice();

private:
    enum class DeviceState { kOpening, kOpen, kGone };

    struct EventCloser {
        void operator()(HANDLE event) const { ::CloseHandle(event); }
    };
    using UniqueEvent = std::unique_ptr<void, EventCloser>;

    // Hands the thread what to play next, a song or silence; the number of the request.
    std::uint64_t Hand(std::optional<Song> song);
    // Starts the thread, unless one runs with its device open or opening.
    void StartThread();
    void Run();
    // Returns when the player stops, or when the device is gone.
    void Feed(WaveOutDevice& device);

    const UINT device_;
    const std::chrono::milliseconds patience_;
    std::int32_t volume_ = kFullVolume;
    // Auto-reset events: the player's, set when a request waits; the device's, set when it has
    // played a buffer.
    const UniqueEvent wake_;
    const UniqueEvent bufferDone_;

    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_: the request that waits for the thread and its number, the number of the
    // last one the thread has started, the mix volume to apply, and the thread's state.
    std::optional<Song> next_;
    std::uint64_t handed_ = 0;
    std::uint64_t started_ = 0;
    std::optional<int> mixVolume_;
    DeviceState state_ = DeviceState::kGone;
    bool stopping_ = false;
    std::thread thread_;  // joined before anything it uses goes
};

}  // namespace music
