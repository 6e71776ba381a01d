#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "music/audio_output_linux.h"
#include "music/song.h"

namespace music {

// Keeps an audio output for the song, on a thread of its own: opens one and hands it the song,
// watches it, and when it is lost (a sound server that restarts or crashes) closes it and opens
// another. While there is none it tries again, every second at first and then every few
// seconds, for as long as the keeper lives, in silence. The song goes over from one output to
// the next and carries on from where it stood. Opening and closing an output can take a
// second on a sound server, so they are done without the lock that the calls from the
// window's thread take: those calls return at once.
class OutputKeeper {
public:
    // How often the output is looked at.
    static constexpr std::chrono::milliseconds kWatchPeriod{100};

    // The pause before the next attempt to open an output, after this many attempts in a row
    // have failed (an output that was lost counts as one).
    static constexpr std::chrono::milliseconds RetryDelay(int failures) {
        return failures <= 10 ? std::chrono::seconds(1) : std::chrono::seconds(3);
    }

    // Starts the thread, which sets about opening an output for the song at once.
    explicit OutputKeeper(std::optional<Song> song);
    OutputKeeper(const OutputKeeper&) = delete;
    OutputKeeper& operator=(const OutputKeeper&) = delete;
    // Stops the thread, after the attempt it may be making, and closes the output.
    ~OutputKeeper();

    // Replaces what plays, or what is to play once an output is open; nothing means silence.
    void Play(std::optional<Song> song);

    void SetMixVolume(int percent);

    // Waits while an attempt to open an output is under way, up to the patience if one is
    // given. Whether an output is open; nothing when the patience ran out first.
    std::optional<bool> WaitForAttempt(std::optional<std::chrono::milliseconds> patience);

private:
    void Run();
    // Opens an output and hands it the song. True when one is open.
    bool Attempt();
    // Returns when the output is lost, or when the keeper stops.
    void Watch();
    // Takes the song back from the output, and closes it.
    void CloseOutput();
    // False when the keeper stops meanwhile.
    bool PauseBeforeRetry(int failures);

    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_: the output that plays, the song while there is none, and the thread's
    // state. Only the keeper's thread puts an output in or takes it out.
    std::optional<AudioOutput> output_;
    std::optional<Song> waiting_;
    bool attempting_ = true;
    bool stopping_ = false;
    std::thread thread_;  // last, so that it starts when everything it uses is there
};

}  // namespace music
