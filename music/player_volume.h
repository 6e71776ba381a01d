#pragma once

#include <cstdint>

namespace music {

// The top of the program's volume scale: 0 is silent, 25 and above full volume.
inline constexpr std::int32_t kFullVolume = 25;

// The player's master volume in percent for a value of the program's volume scale. The
// percentage scales the amplitude, so 12 gives just under half of full volume.
constexpr int MixVolumeFor(std::int32_t volume) {
    if (volume <= 0) {
        return 0;
    }
    if (volume >= kFullVolume) {
        return 100;
    }
    return volume * 100 / kFullVolume;
}

}  // namespace music
