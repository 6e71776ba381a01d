#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ini/write_failure.h"
#include "settings/language_controls.h"

namespace settings {

inline constexpr const char* kSettingsFileName = "OV3Init.ini";
inline constexpr const char* kSection = "OV3_INIT";
inline constexpr const char* kKey = "Language";
inline constexpr const char* kDefaultValue = "Language not found";
inline constexpr const char* kStatusPrefix = "Current Language : ";
inline constexpr const char* kNotFoundStatus = "Current Language : Language not found";

// The settings file: the game folder text followed by the file name.
std::string SettingsFilePath(const std::string& folder);
std::string SettingsFilePath(const LanguageControls& controls);

// Reads the key into the status line: the status prefix followed by what the read produced.
void Lit_ini(LanguageControls& controls);

// What the write step gives back: nothing when the file was written, otherwise why not, in
// plain words for the user.
using WriteResult = std::optional<platform::ini::WriteFailure>;

// The write step for a game folder text (the game's bin folder): writes language to the key of
// the settings file in it. Needs no window.
WriteResult WriteLanguageTo(const std::string& folder, std::string_view language);

// The write step: writes the text of Lang_Combo to the key of the settings file in Path_Text.
WriteResult WriteLanguage(const LanguageControls& controls);

// Whether the status line is exactly the not-found status.
bool ShowsNotFound(const LanguageControls& controls);

}  // namespace settings
