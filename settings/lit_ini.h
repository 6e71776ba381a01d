#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/language_controls.h"

namespace settings {

inline constexpr const char* kSettingsFileName = "OV3Init.ini";
inline constexpr const char* kSection = "OV3_INIT";
inline constexpr const char* kKey = "Language";
inline constexpr const char* kDefaultValue = "Language not found";
inline constexpr const char* kStatusPrefix = "Current Language : ";
inline constexpr const char* kNotFoundStatus = "Current Language : Language not found";

// The settings file: the game folder text followed by the file name.
std::string SettingsFilePath(const LanguageControls& controls);
std::string SettingsFilePath(std::string_view binFolder);

// The read without the status line: the text the read produces for the settings file of a bin
// folder (the default value when the file or the key is not found).
std::string ReadLanguage(std::string_view binFolder);

// Reads the key into the status line: the status prefix followed by what the read produced.
void Lit_ini(LanguageControls& controls);

// The write step: writes the text of Lang_Combo to the key; the profile write's result.
std::int32_t WriteLanguage(const LanguageControls& controls);
// The same write, of a language given as text into the settings file of a bin folder.
std::int32_t WriteLanguage(std::string_view binFolder, std::string_view language);

// Whether the status line is exactly the not-found status.
bool ShowsNotFound(const LanguageControls& controls);

}  // namespace settings
