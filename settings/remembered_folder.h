#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "locate/game_search.h"

// The game's bin folder that last took a write, kept for the next start in the tool's own
// settings file: $XDG_CONFIG_HOME/ostrevane/ostrevane-language.conf (~/.config when unset).
namespace settings {

std::filesystem::path ToolSettingsFile(const locate::SearchPlaces& places);

// The remembered bin folder as stored, whether or not it still holds the settings file.
std::optional<std::string> StoredGameFolder(const locate::SearchPlaces& places);

// The remembered bin folder, when its settings file is still there.
std::optional<std::string> RememberedGameFolder(const locate::SearchPlaces& places);

// Stores binFolder. A config folder that cannot be written is no error of the write it follows:
// the folder is then just not remembered.
void RememberGameFolder(const locate::SearchPlaces& places, const std::string& binFolder);

}  // namespace settings
