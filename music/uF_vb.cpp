// Placeholder until the player lands: silence.
#include "music/uF_vb.h"

namespace uF_vb {

void SetPlayerVolume(std::int32_t) {}

std::int32_t PlayModule(std::int32_t, std::intptr_t, std::int32_t) { return 0; }

}  // namespace uF_vb
