// Text shown to the user from bytes that need not be UTF-8, and measured in characters.
#include "text/utf8_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace {

// Each byte that begins no well-formed sequence is one U+FFFD, as Qt decodes a file name.
TEST(ValidUtf8, KeepsWellFormedTextAndReplacesEachBadByte) {
    // EF BF BD is U+FFFD in UTF-8, so the expected text can be longer than the input: the three
    // bytes ED A0 80 become nine.
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"ascii", "/home/user", "/home/user"},
        {"well-formed",
         "Fran\xC3\xA7"
         "ais \xE2\x82\xAC \xF0\x9F\x8C\x9F",
         "Fran\xC3\xA7"
         "ais \xE2\x82\xAC \xF0\x9F\x8C\x9F"},
        {"a Windows-1252 byte", "Ostr\xE9vane", "Ostr\xEF\xBF\xBDvane"},
        {"cut short at the end", "a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::ValidUtf8(c.bytes), c.text) << c.name;
    }
}

TEST(CodePoints, CountedAndCutAsCharactersNotBytes) {
    // Here count is the number of characters in the whole text, and kept is what remains when keep
    // of them are asked for. The text a, F0 9F 8C 9F, b has six bytes but three characters, so
    // keeping two cuts after the fifth byte. Asking for more than the text holds gives all of it.
    const struct {
        const char* name;
        std::string_view text;
        std::size_t count;
        std::size_t keep;
        std::string_view kept;
    } cases[] = {
        {"ascii", "abcdef", 6, 4, "abcd"},
        {"two-byte characters", "\xC3\xA9t\xC3\xA9", 3, 1, "\xC3\xA9"},
        {"a four-byte character is one",
         "a\xF0\x9F\x8C\x9F"
         "b",
         3, 2, "a\xF0\x9F\x8C\x9F"},
        {"more kept than held", "\xE2\x80\xA6", 1, 5, "\xE2\x80\xA6"},
        {"none kept", "abc", 3, 0, ""},
        {"empty", "", 0, 3, ""},
    };
    // A failed expectation does not end the loop, so the name tells which row it came from.
    for (const auto& c : cases) {
        EXPECT_EQ(text::CodePointCount(c.text), c.count) << c.name;
        EXPECT_EQ(text::FirstCodePoints(c.text, c.keep), c.kept) << c.name;
    }
}

}  // namespace
