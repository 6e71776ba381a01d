#pragma once

#include <filesystem>

#include "locate/game_search_linux.h"

namespace settings {

// The tool's settings file on Linux: $XDG_CONFIG_HOME/ostrevane/ostrevane-language.conf
// (~/.config when unset); empty without a home folder.
std::filesystem::path ToolSettingsFile(const locate::SearchPlaces& places);

}  // namespace settings
