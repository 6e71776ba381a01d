// The player module: one player for the process, behind the table the window program loads.
#include "music/player_linux.h"
#include "music/player_module_api_linux.h"

namespace {

music::Player& ThePlayer() {
    static music::Player player;
    return player;
}

void SetVolume(std::int32_t volume) {
    ThePlayer().SetVolume(volume);
}

bool Play(const std::uint8_t* module, std::size_t size) {
    return ThePlayer().Play({module, size});
}

void Stop() {
    ThePlayer().Stop();
}

constexpr OvPlayerModule kModule{music::kPlayerModuleVersion, SetVolume, Play, Stop};

}  // namespace

extern "C" __attribute__((visibility("default"))) const OvPlayerModule* ov_player_module() {
    return &kModule;
}
