#pragma once

#include <istream>
#include <string>
#include <vector>

#include "locate/search_note.h"

namespace locate {

// The Wine prefixes a Heroic game settings file (GamesConfig/*.json) names: the "winePrefix" of
// each game object in it, and one at its top level, that one first. Nothing when the text
// is not a JSON object, or holds more than kMaxParsedValues values, nests deeper than
// kMaxParsedDepth or holds a string longer than kMaxParsedText: a look at its punctuation as it
// is read finds that out, and stops reading there, before anything is parsed. Qt keeps an
// object's members in order of their names, and so does this.
std::vector<std::string> HeroicWinePrefixes(std::istream& json);

// The same, and how the parse ended into outcome.
std::vector<std::string> HeroicWinePrefixes(std::istream& json, ParseOutcome& outcome);

}  // namespace locate
