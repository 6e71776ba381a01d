#include "music/uF_vb.h"

#include "music/player.h"
#include "resources/resource_index.h"

namespace uF_vb {
namespace {

music::Player& ThePlayer() {
    static music::Player player;
    return player;
}

}  // namespace

void SetPlayerVolume(std::int32_t volume) {
    ThePlayer().SetVolume(volume);
}

std::int32_t PlayModule(std::int32_t source, std::intptr_t module, std::int32_t flags) {
    // Only the program's own module (handle 0) holds resources, and flags 0 (a looping resource,
    // started now) is the one request served.
    if (module != 0 || flags != 0) {
        return 0;
    }
    const auto bytes = platform::FindResource(platform::RT_RCDATA, static_cast<int>(source));
    if (!bytes) {
        ThePlayer().Stop();
        return 0;
    }
    return ThePlayer().Play(*bytes) ? 1 : 0;
}

}  // namespace uF_vb
