#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace locate {

// What a Lutris game file (games/*.yml) says about where a game lives.
struct LutrisGame {
    std::optional<std::string> prefix;  // game: prefix:, the Wine prefix
    std::optional<std::string> exe;     // game: exe:, the program it starts
};

// The game's prefix and program from the YAML text of a Lutris game file; both unset when the
// text is not YAML or does not hold them as text.
LutrisGame ReadLutrisGame(std::string_view yaml);

}  // namespace locate
