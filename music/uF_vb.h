#pragma once

#include <cstdint>

// The binding to the XM module player.
namespace uF_vb {

// Starts loading the player off the calling thread, so that the first song need not wait for it;
// PlayerPrepared tells, without waiting, whether that is done. The other calls wait for a load
// under way, or load the player themselves.
void PreparePlayer();
bool PlayerPrepared();

// Master volume on a scale from 0 (silent) to 25 (full); above 25 counts as 25.
void SetPlayerVolume(std::int32_t volume);

// Starts a song: source is the id of a raw-data (RT_RCDATA) resource of module (0: the program
// itself); flags 0 loops it for ever and starts it now; other modules and flags are not served (0).
// Any song playing is stopped first, and the new one starts from its beginning. Returns at once:
// non-zero when the song is playing, or when the sound output is still opening after a few
// milliseconds (it then plays as soon as the output is open); 0, in silence, when the resource
// is missing or not a module, or when no audio driver or output could be started meanwhile.
std::int32_t PlayModule(std::int32_t source, std::intptr_t module, std::int32_t flags);

// Stops the song that plays, if any; the sound output stays open, silent, for the next one.
void StopModule();

}  // namespace uF_vb
