#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace locate {

// The Wine prefixes a Heroic game settings file (GamesConfig/*.json) names: the "winePrefix" of
// each game object in it, and one at its top level, that one first. Nothing when the text
// is not a JSON object, or holds more than kMaxParsedValues values, nests deeper than
// kMaxParsedDepth or holds a string longer than kMaxParsedText (found by a look at its
// punctuation before it is parsed). Qt keeps an object's
// members in order of their names, and so does this.
std::vector<std::string> HeroicWinePrefixes(std::string_view json);

}  // namespace locate
