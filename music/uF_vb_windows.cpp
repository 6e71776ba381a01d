#include "music/uF_vb.h"

#include "music/wave_out_player_windows.h"
#include "resources/resource_index.h"

namespace uF_vb {
namespace {

// The player lives as long as the process; its thread starts with the first song.
music::WaveOutPlayer& Player() {
    static music::WaveOutPlayer player;
    return player;
}

}  // namespace

// The player is part of the program on Windows: there is nothing to load.
void PreparePlayer() {}

bool PlayerPrepared() {
    return true;
}

void SetPlayerVolume(std::int32_t volume) {
    Player().SetVolume(volume);
}

std::int32_t PlayModule(std::int32_t source, std::intptr_t module, std::int32_t flags) {
    // Only the program's own module (handle 0) holds resources, and flags 0 (a looping resource,
    // started now) is the one request served.
    if (module != 0 || flags != 0) {
        return 0;
    }
    const auto bytes = resources::FindOwnResource(win32::kTypeRcData, static_cast<int>(source));
    if (!bytes) {
        Player().Stop();
        return 0;
    }
    return Player().Play(*bytes) ? 1 : 0;
}

void StopModule() {
    Player().Stop();
}

}  // namespace uF_vb
