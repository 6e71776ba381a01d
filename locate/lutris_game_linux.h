#pragma once

#include <istream>
#include <optional>
#include <string>

#include "locate/search_note.h"

namespace locate {

// What a Lutris game file (games/*.yml) says about where a game lives.
struct LutrisGame {
    std::optional<std::string> prefix;  // game: prefix:, the Wine prefix
    std::optional<std::string> exe;     // game: exe:, the program it starts
    ParseOutcome outcome = ParseOutcome::Read;
};

// The game's prefix and program from the YAML text of a Lutris game file (its first document),
// read from the stream only as far as the parser goes;
// both unset when the text is not YAML or does not hold them as text, and when it is parsed into
// more than kMaxParsedValues events, nests deeper than kMaxParsedDepth or holds a text longer than
// kMaxParsedText: no tree is built, and the parser gives up there (a text is read whole before
// its length is known). A key given twice counts at its first place.
LutrisGame ReadLutrisGame(std::istream& yaml);

}  // namespace locate
