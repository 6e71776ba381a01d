/*
 * Checks how the bytes of game text become UTF-8: text that is well-formed as a whole passes
 * unchanged, and anything else is decoded byte by byte as Windows-1252. One parameterised test
 * compares each input with its expected output, so a new case is one more entry in the list.
 * Several cases hold sequences that merely resemble UTF-8 and must fall back to the code page.
 */
#include "text/ansi_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct GameTextCase {
    // Becomes part of the test's name, so it must be unique, without spaces or punctuation.
    const char* name;
    std::string bytes;
    std::string utf8;
};

// Cases print as their names.
void PrintTo(const GameTextCase& c, std::ostream* out) {
    *out << c.name;
}

class GameTextToUtf8Test : public testing::TestWithParam<GameTextCase> {};

TEST_P(GameTextToUtf8Test, DecodesAsTheGameWrote) {
    EXPECT_EQ(text::GameTextToUtf8(GetParam().bytes), GetParam().utf8);
}

// Literals are split where a hex digit follows an escape, or the a of "ais" would join it. In
// TruncatedSequence, E2 and 82 become U+00E2 and U+201A.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameTextToUtf8Test,
    testing::Values(
        GameTextCase{"Ascii", "German", "German"}, GameTextCase{"Empty", "", ""},
        GameTextCase{"Utf8PassesUnchanged",
                     "Fran\xC3\xA7"
                     "ais \xE2\x82\xAC \xF0\x9F\x8E\xAE",
                     "Fran\xC3\xA7"
                     "ais \xE2\x82\xAC \xF0\x9F\x8E\xAE"},
        GameTextCase{"Latin1Half",
                     "Fran\xE7"
                     "ais",
                     "Fran\xC3\xA7"
                     "ais"},
        GameTextCase{"EuroAndQuotes", "\x80\x93\x94\x9F",
                     "\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D\xC5\xB8"},
        // The undefined bytes become C1 controls, as the Windows conversion does.
        GameTextCase{"UndefinedBytes", "\x81\x8D\x8F\x90\x9D",
                     "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        // Not UTF-8 as a whole: every byte is decoded, also those that looked like UTF-8.
        GameTextCase{"MixedIsAllCp1252", "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},
        GameTextCase{"OverlongIsNotUtf8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        GameTextCase{"ThreeByteOverlongIsNotUtf8", "\xE0\x80\xAF", "\xC3\xA0\xE2\x82\xAC\xC2\xAF"},
        GameTextCase{"SurrogateIsNotUtf8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        GameTextCase{"PastUnicodeIsNotUtf8", "\xF4\x90\x80\x80",
                     "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        GameTextCase{"TruncatedSequence", "ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
