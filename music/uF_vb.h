#pragma once

#include <cstdint>

// The binding to the XM module player.
namespace uF_vb {

// Master volume on a scale from 0 (silent) to 25 (full); above 25 counts as 25.
void SetPlayerVolume(std::int32_t volume);

// Starts a song: source is the id of an RT_RCDATA resource of module (0: the program itself);
// flags 0 loops it for ever and starts it now. Any song playing is stopped first. Non-zero when
// playback has started, 0 when it has not.
std::int32_t PlayModule(std::int32_t source, std::intptr_t module, std::int32_t flags);

}  // namespace uF_vb
