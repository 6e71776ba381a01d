// File names on their way to the drawing layer: UTF-8 in, UTF-16 out.
#include "text/utf16_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    // Ends up in the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* label;
    std::string utf8;
    std::u16string utf16;
};

class Utf16Test : public ::testing::TestWithParam<TextCase> {};

TEST_P(Utf16Test, Converts) {
    EXPECT_EQ(text::Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

// Each byte that begins no well-formed sequence gives its own U+FFFD, and decoding goes on at the
// next byte: in broken_sequence E2 and 82 give two, and the a after them is kept. A code point
// above U+FFFF takes two units: F0 9F 8C 9F is U+1F31F, held as D83C DF1F. The last code point, F4
// 8F BF BF, and F4 90 80 80, which would be U+110000, stand on either side of the upper limit.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16Test,
    ::testing::Values(TextCase{"ascii", "/tmp/a.png", u"/tmp/a.png"},
                      TextCase{"two_bytes", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
                      TextCase{"three_bytes", "\xE2\x82\xAC", u"\u20AC"},
                      TextCase{"surrogate_pair", "\xF0\x9F\x8C\x9F", u"\U0001F31F"},
                      TextCase{"lone_continuation",
                               "a\x80"
                               "b",
                               u"a\uFFFDb"},
                      TextCase{"cut_short", "a\xC3", u"a\uFFFD"},
                      TextCase{"broken_sequence",
                               "\xE2\x82"
                               "a",
                               u"\uFFFD\uFFFDa"},
                      TextCase{"beyond_unicode", "\xF7\xBF\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      // The same strict decoder as game text: overlong forms, C0/C1 lead bytes,
                      // encoded surrogates and code points past U+10FFFF are not characters.
                      TextCase{"overlong_nul", "\xC0\x80", u"\uFFFD\uFFFD"},
                      TextCase{"overlong_slash", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                      TextCase{"c1_lead", "\xC1\xBF", u"\uFFFD\uFFFD"},
                      TextCase{"encoded_surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      TextCase{"past_u10ffff", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      TextCase{"last_code_point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
