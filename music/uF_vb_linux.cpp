#include "music/uF_vb.h"

#include "music/player_loader_linux.h"
#include "resources/resource_index.h"

namespace uF_vb {

void PreparePlayer() {
    music::player_loader::StartLoading();
}

bool PlayerPrepared() {
    return music::player_loader::Loaded();
}

void SetPlayerVolume(std::int32_t volume) {
    if (const OvPlayerModule* player = music::player_loader::Module()) {
        player->set_volume(volume);
    }
}

std::int32_t PlayModule(std::int32_t source, std::intptr_t module, std::int32_t flags) {
    // Only the program's own module (handle 0) holds resources, and flags 0 (a looping resource,
    // started now) is the one request served.
    if (module != 0 || flags != 0) {
        return 0;
    }
    const OvPlayerModule* player = music::player_loader::Module();
    if (player == nullptr) {
        return 0;
    }
    const auto bytes = resources::FindOwnResource(win32::kTypeRcData, static_cast<int>(source));
    if (!bytes) {
        player->stop();
        return 0;
    }
    return player->play(bytes->data(), bytes->size()) ? 1 : 0;
}

void StopModule() {
    if (const OvPlayerModule* player = music::player_loader::Module()) {
        player->stop();
    }
}

}  // namespace uF_vb
