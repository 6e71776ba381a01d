#include "settings/remembered_music.h"

#include <optional>
#include <string>
#include <string_view>

#include "settings/remembered_folder.h"

namespace settings {
namespace {

constexpr std::string_view kPlayMusicKey = "playMusic";

}  // namespace

bool RememberedMusicOn(const locate::SearchPlaces& places) {
    return ToolSetting(places, kPlayMusicKey) != std::optional<std::string>("false");
}

void RememberMusicOn(const locate::SearchPlaces& places, bool on) {
    SetToolSetting(places, kPlayMusicKey, on ? "true" : "false");
}

}  // namespace settings
