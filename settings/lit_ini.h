#pragma once

#include <string>

#include "settings/language_controls.h"
#include "settings/language_file.h"

namespace settings {

inline constexpr const char* kStatusPrefix = "Current Language : ";
inline constexpr const char* kNotFoundStatus = "Current Language : Language not found";

// The settings file: the game folder text followed by the file name.
std::string SettingsFilePath(const LanguageControls& controls);

inline constexpr const char* kStatusDescription = "The language in the game's settings file ";

// Reads the key into the status line: the status prefix followed by what the read produced; and
// names the file read in the status line's tooltip and description.
void Lit_ini(LanguageControls& controls);

// Names the settings file of the game folder text in the status line's tooltip and its
// description for screen readers.
void DescribeSettingsFile(LanguageControls& controls);

// The write step: writes the text of Lang_Combo to the key of the settings file in Path_Text.
WriteResult WriteLanguage(const LanguageControls& controls);

// Whether the status line is exactly the not-found status.
bool ShowsNotFound(const LanguageControls& controls);

}  // namespace settings
