#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "locate/game_install.h"

// How the window names a game install to the user: where it was found, the language it holds
// and its folder, short enough for a menu, as UTF-8 text. Paths are decoded for display only;
// the window acts on their bytes.
namespace settings {

// The launcher or Wine setup an install was found through: "Wine", "Steam (Proton)"; a Steam
// installed as a Flatpak is "Steam (Flatpak)", and a Proton prefix of its "Steam (Flatpak,
// Proton)" (the labels of locate/origins.h).
std::string OriginLabel(const locate::GameInstall& install);

// The language the settings file of a bin folder holds, as the read gives it (past 24
// characters, its start and "…"), or "no language" where it holds none: no file, no key, or an
// empty value.
std::string HeldLanguage(const std::string& binFolder);

// A folder's full path as text, for a tooltip: each byte of a name that is not UTF-8 shown as
// U+FFFD.
std::string DisplayPath(const std::filesystem::path& folder);

// A folder's path as text, the home folder written ~, and past maxLength characters its middle
// left out as "…": inside a Wine prefix the folders between the prefix and the last one (they
// say nothing a user tells installs apart by), then the prefix's first folders.
std::string ShortPath(const std::filesystem::path& folder, const std::filesystem::path& home,
                      std::size_t maxLength = 40);

// "Steam (Proton) — French — …/compatdata/123/pfx/…/Ostrevane".
std::string InstallLabel(const locate::GameInstall& install, const std::filesystem::path& home);

}  // namespace settings
