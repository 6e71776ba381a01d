#pragma once

#include <string_view>

// The names of the game's own folders and settings, as the game installs and reads them; the
// search, the settings file, the picker's prompt and the messages all take them from here.
namespace locate {

// The folder the game is installed in (matched without regard to case where it is looked for).
inline constexpr std::string_view kGameFolderName = "Ostrevane";
// The folder of that one that holds the settings file.
inline constexpr std::string_view kBinFolderName = "bin";
// The settings file, its section and its key.
inline constexpr std::string_view kSettingsFileName = "OV3Init.ini";
inline constexpr std::string_view kSection = "OV3_INIT";
inline constexpr std::string_view kKey = "Language";

}  // namespace locate
