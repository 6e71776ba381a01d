// How a key's value is found in a settings file's bytes.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "ini/ini_document.h"
#include "tests/ini/ini_test_text.h"

namespace {

using ini_testing::Utf16;

// One file and what a read of Language in OV3_INIT must give. The names asked for are fixed in the
// test body, so a case varies the spelling in the file and not in the request.
struct ReadCase {
    const char* name;
    // The raw bytes as they would lie on disk, with any byte order mark included. It is a
    // std::string and not a C string because the UTF-16 cases and NulBytesAreText contain NULs.
    std::string file;
    // An empty string is a different result from nothing: "Language=" must give "", so that an
    // empty setting is not replaced by the default.
    std::optional<std::string> value;  // nothing: the read falls back to the default
};

// Cases print as their names.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// Needs no set-up of its own, because the read works on bytes in memory and no file is made.
class IniReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, FindsTheValue) {
    // Both sides are optionals, so a missing value equals only a missing value, and an empty
    // string returned for an absent key would fail.
    EXPECT_EQ(ini::ReadIniValue(GetParam().file, "OV3_INIT", "Language"), GetParam().value);
}

using namespace std::string_literals;

// The first match decides, even when it yields nothing: LineWithoutEqualsHasNoValue finds a bare
// Language line and must not go on to Language=German below it, and FirstSectionOnly must not look
// into the second OV3_INIT. Blanks are trimmed before one pair of equal quotes is removed, so "
// German " in quotes keeps its inner blanks, and a lone quote is no pair. For the surrogate pair,
// 3C shifted left by ten bits is F000, plus 30D is F30D, plus 10000 is 1F30D. A half without its
// partner becomes U+FFFD, the bytes EF BF BD. Literals with a NUL need the s suffix, or they would
// end there.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    testing::Values(
        ReadCase{"Plain", "[OV3_INIT]\r\nLanguage=German\r\n", "German"},
        ReadCase{"EmptyFile", "", std::nullopt},
        ReadCase{"EmptyValueIsNotMissing", "[OV3_INIT]\r\nLanguage=\r\n", ""},
        ReadCase{"BlankValueIsEmpty", "[OV3_INIT]\r\nLanguage=  \t\r\n", ""},
        ReadCase{"NotFoundAsValue", "[OV3_INIT]\nLanguage=Language not found\n",
                 "Language not found"},
        ReadCase{"LowerCaseNames", "[ov3_init]\nlanguage=French\n", "French"},
        ReadCase{"BlanksAroundEverything", "  [ OV3_INIT ]  ; note\n\t Language \t=\t Italian  \n",
                 "Italian"},
        ReadCase{"TextAfterHeaderIgnored", "[OV3_INIT]junk\nLanguage=German\n", "German"},
        ReadCase{"InlineCommentIsValue", "[OV3_INIT]\nLanguage=German ; default\n",
                 "German ; default"},
        ReadCase{"FirstEqualsSplits", "[OV3_INIT]\nLanguage==a=b\n", "=a=b"},
        ReadCase{"DoubleQuotesRemoved", "[OV3_INIT]\nLanguage=\" German \"\n", " German "},
        ReadCase{"SingleQuotesRemoved", "[OV3_INIT]\nLanguage='German'\n", "German"},
        ReadCase{"OnlyOnePairRemoved", "[OV3_INIT]\nLanguage=\"\"x\"\"\n", "\"x\""},
        ReadCase{"UnbalancedQuoteStays", "[OV3_INIT]\nLanguage=\"German\n", "\"German"},
        ReadCase{"MixedQuotesStay", "[OV3_INIT]\nLanguage=\"German'\n", "\"German'"},
        ReadCase{"LoneQuote", "[OV3_INIT]\nLanguage=\"\n", "\""},
        ReadCase{"NoSection", "Language=German\n", std::nullopt},
        ReadCase{"AboveFirstHeaderBelongsToNone", "Language=German\n[OV3_INIT]\nOther=1\n",
                 std::nullopt},
        ReadCase{"OtherSectionOnly", "[OTHER]\nLanguage=German\n", std::nullopt},
        ReadCase{"LongerSectionNameDoesNotMatch", "[OV3_INIT_OLD]\nLanguage=German\n",
                 std::nullopt},
        ReadCase{"LongerKeyDoesNotMatch", "[OV3_INIT]\nLanguageX=German\n", std::nullopt},
        ReadCase{"HeaderWithoutBracketOpensNothing", "[OV3_INIT\nLanguage=German\n", std::nullopt},
        ReadCase{"KeyOfNextSectionNotTaken", "[OV3_INIT]\nOther=1\n[NEXT]\nLanguage=German\n",
                 std::nullopt},
        ReadCase{"LineWithoutEqualsHasNoValue", "[OV3_INIT]\nLanguage\nLanguage=German\n",
                 std::nullopt},
        ReadCase{"CommentLinesNeverMatch",
                 "[OV3_INIT]\n;Language=French\n#Language=Spanish\nLanguage=German\n", "German"},
        ReadCase{"FirstKeyWins", "[OV3_INIT]\nLanguage=German\nLANGUAGE=French\n", "German"},
        ReadCase{"FirstSectionOnly", "[OV3_INIT]\nOther=1\n[X]\n[ov3_init]\nLanguage=German\n",
                 std::nullopt},
        ReadCase{"FirstSectionWinsOverDuplicate",
                 "[OV3_INIT]\nLanguage=German\n[OV3_INIT]\nLanguage=French\n", "German"},
        ReadCase{"CrOnly", "[OV3_INIT]\rOther=1\rLanguage=Spanish\r", "Spanish"},
        ReadCase{"MixedLineEnds", "[X]\r\nA=1\n[OV3_INIT]\r\n\rLanguage=German\n\r\n", "German"},
        ReadCase{"NoFinalLineBreak", "[OV3_INIT]\nLanguage=German", "German"},
        ReadCase{"BlankLinesSkipped", "\n\n[OV3_INIT]\n\n \t\nLanguage=German\n", "German"},
        ReadCase{"NonAsciiBytesKept",
                 "[OV3_INIT]\nLanguage=Fran\xE7"
                 "ais\n",
                 "Fran\xE7"
                 "ais"},
        ReadCase{"Utf8MarkSkipped", "\xEF\xBB\xBF[OV3_INIT]\r\nLanguage=German\r\n", "German"},
        ReadCase{"Utf16LittleEndian",
                 Utf16("[OV3_INIT]\r\nLanguage=Fran\xE7"
                       "ais\r\n",
                       false),
                 "Fran\xC3\xA7"
                 "ais"},
        ReadCase{"Utf16BigEndian", Utf16("[ov3_init]\rlanguage = 'German'\r", true), "German"},
        ReadCase{"Utf16OddLastByte", Utf16("[OV3_INIT]\nLanguage=German", false) + "x", "German"},
        // U+1F30D as the pair D83C DF0D: 0x10000 plus the ten bits of each half.
        ReadCase{"Utf16SurrogatePair",
                 Utf16("[OV3_INIT]\r\nLanguage=", false) + "\x3C\xD8\x0D\xDF\r\0\n\0"s,
                 "\xF0\x9F\x8C\x8D"},
        ReadCase{"Utf16LoneSurrogate", Utf16("[OV3_INIT]\nLanguage=a", false) + "\x00\xD8"s,
                 "a\xEF\xBF\xBD"},
        ReadCase{"NulBytesAreText", "[OV3_INIT]\nX=\0\nLanguage=German\n"s, "German"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
