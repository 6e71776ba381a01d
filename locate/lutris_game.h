#pragma once

#include <optional>
#include <string>

namespace locate {

// What a Lutris game file (games/*.yml) says about where a game lives.
struct LutrisGame {
    std::optional<std::string> prefix;  // game: prefix:, the Wine prefix
    std::optional<std::string> exe;     // game: exe:, the program it starts
};

// The game's prefix and program from the YAML text of a Lutris game file (its first document);
// both unset when the text is not YAML or does not hold them as text, and when it is parsed into
// more than kMaxParsedValues events, nests deeper than kMaxParsedDepth or holds a text longer than
// kMaxParsedText: no tree is built, and the parser gives up there. A key given twice counts at its
// first place.
LutrisGame ReadLutrisGame(std::string yaml);

}  // namespace locate
