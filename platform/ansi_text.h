#pragma once

#include <string>
#include <string_view>

namespace platform {

// Turns bytes read from a game's file into UTF-8 text: valid UTF-8 passes unchanged, anything
// else is taken as Windows-1252, the game's own code page.
std::string GameTextToUtf8(std::string_view bytes);

}  // namespace platform
