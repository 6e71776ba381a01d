/*
 * Stores the music switch as the text true or false through the shared tool settings calls.
 */
#include "settings/remembered_music.h"

#include <optional>
#include <string>
#include <string_view>

#include "settings/remembered_folder.h"

namespace settings {
namespace {

constexpr std::string_view kPlayMusicKey = "playMusic";

}  // namespace

bool RememberedMusicOn(const std::filesystem::path& file) {
    // An empty optional differs from any held value, so nothing stored reads as on.
    return ToolSetting(file, kPlayMusicKey) != std::optional<std::string>("false");
}

void RememberMusicOn(const std::filesystem::path& file, bool on) {
    SetToolSetting(file, kPlayMusicKey, on ? "true" : "false");
}

}  // namespace settings
