#pragma once

#include <memory>

namespace music {

// One of SDL's audio drivers, started for as long as this object lives; one at a time. SDL is
// asked to leave the process's signal handlers alone, so that Ctrl-C and kill still end the
// program, and given the names the sound servers show for the program's stream.
class AudioSystem {
public:
    // The named driver, or with nothing SDL's own choice: the one the user names in
    // SDL_AUDIODRIVER, else the first that starts in SDL's order. Nothing when it cannot be
    // started (no sound server, no sound card, no such driver).
    static std::unique_ptr<AudioSystem> Start(const char* driver = nullptr);

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    // Stops the driver; every output it opened must be closed by then.
    ~AudioSystem();

    // The name SDL gives the driver that runs.
    static const char* DriverName();

private:
    AudioSystem() = default;
};

}  // namespace music
