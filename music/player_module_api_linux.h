#pragma once

#include <cstddef>
#include <cstdint>

// What the player module (ostrevane-player.so) offers the window program. The module holds the
// player and, through it, SDL and the module player library, so that loading them waits until
// the tune is about to start instead of delaying the window's first frame.
extern "C" {

struct OvPlayerModule {
    std::uint32_t version;
    // The player's volume, 0 silent to 25 full; above 25 counts as 25.
    void (*set_volume)(std::int32_t volume);
    // Stops what plays and starts the module bytes, looping; see music::Player::Play.
    bool (*play)(const std::uint8_t* module, std::size_t size);
    // Stops what plays.
    void (*stop)();
};

// The one symbol the module exports.
const OvPlayerModule* ov_player_module();

}  // extern "C"

namespace music {

// Raised whenever the table above changes; a module of another version is not used.
inline constexpr std::uint32_t kPlayerModuleVersion = 1;
inline constexpr char kPlayerModuleEntry[] = "ov_player_module";
inline constexpr char kPlayerModuleFile[] = "ostrevane-player.so";

}  // namespace music
