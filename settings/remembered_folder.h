#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "locate/game_search.h"

// The game's bin folder that last took a write or was chosen in the window, kept for the next
// start in the tool's own settings file: $XDG_CONFIG_HOME/ostrevane/ostrevane-language.conf
// (~/.config when unset).
namespace settings {

std::filesystem::path ToolSettingsFile(const locate::SearchPlaces& places);

// A value of the tool's settings file, as stored; nothing when the file or the key is missing
// or the value empty.
std::optional<std::string> ToolSetting(const locate::SearchPlaces& places, std::string_view key);

// Stores a value in the tool's settings file. A config folder that cannot be written is no
// error: the value is then just not kept.
void SetToolSetting(const locate::SearchPlaces& places, std::string_view key,
                    const std::string& value);

// The remembered bin folder as stored, whether or not it still holds the settings file.
std::optional<std::string> StoredGameFolder(const locate::SearchPlaces& places);

// The remembered bin folder, when its settings file is still there.
std::optional<std::string> RememberedGameFolder(const locate::SearchPlaces& places);

// Stores binFolder. A config folder that cannot be written is no error of the write it follows:
// the folder is then just not remembered.
void RememberGameFolder(const locate::SearchPlaces& places, const std::string& binFolder);

}  // namespace settings
