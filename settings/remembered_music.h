#pragma once

#include <filesystem>

// Whether the window plays its tune, kept for the next start in the tool's own settings file
// beside the remembered game folder.
namespace settings {

// On unless the user turned it off: a missing file or key, or a value other than "false".
bool RememberedMusicOn(const std::filesystem::path& file);

void RememberMusicOn(const std::filesystem::path& file, bool on);

}  // namespace settings
