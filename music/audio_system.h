#pragma once

#include <memory>

namespace music {

// SDL's audio subsystem, started for as long as this object lives. SDL is asked to leave the
// process's signal handlers alone, so that Ctrl-C and kill still end the program.
class AudioSystem {
public:
    // Nothing when no audio driver could be started (no sound server, no sound card).
    static std::unique_ptr<AudioSystem> Start();

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

private:
    AudioSystem() = default;
};

}  // namespace music
