#pragma once

#include <string>
#include <string_view>

namespace game_dir {

// The bin folder of a folder given on the command line, which may be the game folder (the one
// that holds bin) or its bin folder: the folder itself when the settings file lies in it or its
// name is bin (in any case), otherwise its bin folder. Trailing separators are dropped (a
// root keeps its own): "/" on Linux, "/" and "\" on Windows.
std::string BinFolderOf(std::string_view folder);

}  // namespace game_dir
