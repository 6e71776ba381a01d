#pragma once

#include <filesystem>

#include "locate/game_search_windows.h"
#include "win32/user_prompts.h"

namespace settings {

// Where the folder picker opens on Windows and what it offers besides: it opens in the
// remembered game folder when that still exists, else in the first Steam library's
// steamapps\common, where Steam puts its games (the library itself when that has none), else
// where the picker opens by itself (an empty start folder); the shortcuts are every install
// found, then every library, in the search's order.
win32::FolderPickerPlaces PickerPlaces(const locate::WindowsPlaces& places,
                                       const std::filesystem::path& toolSettingsFile);

}  // namespace settings
