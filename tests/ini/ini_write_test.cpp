// How a value is set in a settings file's bytes: only the value's place changes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ini/ini_document.h"
#include "tests/ini/ini_test_text.h"
#include "text/ansi_text.h"

namespace {

using ini_testing::Utf16;

// One edit: the file before, the value to set and the complete file expected after, so a byte
// changed elsewhere fails the case as surely as a wrong value.
struct WriteCase {
    // Used as the test's name suffix in both tests below, so two cases may not share one.
    const char* name;
    std::string before;
    // May be given in Windows-1252 or in UTF-8: E7 alone and the pair C3 A7 both have to end up as
    // the unit 00E7 in a UTF-16 file.
    std::string value;
    std::string after;
};

// Cases print as their names.
void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

// The two tests on this fixture share one list of cases, so a case added there is checked both for
// its exact bytes and for reading back.
class IniWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, ChangesOnlyTheValue) {
    const WriteCase& c = GetParam();
    // The write takes the old content and returns the new one; the case's own text is const and
    // stays as it was for the second test.
    const std::string written = ini::WriteIniValue(c.before, "OV3_INIT", "Language", c.value);
    EXPECT_EQ(written, c.after);
}

// Guards the agreement between the writer and the reader: the quotes that the writer adds have to
// be the ones the reader takes off, and the place it picks for a new key has to be where the
// reader looks.
TEST_P(IniWriteTest, ReadsBackTheValueWritten) {
    const WriteCase& c = GetParam();
    // Done again here because the two tests run independently and share no result.
    const std::string written = ini::WriteIniValue(c.before, "OV3_INIT", "Language", c.value);
    // UTF-16 files give their values back as UTF-8.
    const auto encoding = ini::EncodingOf(written);
    // Judged from the written bytes, the same ones the read below is given. The mark decides it,
    // and it has to survive the write even when the file was nothing but a mark, as in
    // Utf16MarkOnly.
    const bool utf16 = encoding == ini::Encoding::kUtf16Le || encoding == ini::Encoding::kUtf16Be;
    // In a byte file the value must return exactly as passed, even when it is not valid UTF-8. In
    // Utf16Cp1252Value the file holds the unit 00E7, which reads as C3 A7 while the case passed
    // E7, so the expected value has to be converted first.
    EXPECT_EQ(ini::ReadIniValue(written, "OV3_INIT", "Language"),
              utf16 ? text::GameTextToUtf8(c.value) : c.value);
}

// FirstOfDuplicateSections adds a key to the first OV3_INIT although the second has one, because a
// read looks no further than the first. QuotesAndCommentAreTheValue replaces all from the opening
// quote to the end of the line, since a semicolon after a value starts no comment.
// AddsKeyAtEndWithoutBreak needs two breaks, one to end A=1 and one after the new line, while
// NoFinalBreakKept adds none because the key's line exists already. Where there is no break to
// copy, as in "junk" or an empty file, CRLF is used. Utf16OddByteKept holds the stray last byte
// behind the new text.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteTest,
    testing::Values(
        WriteCase{"ReplacesValue", "[OV3_INIT]\r\nLanguage=English\r\n", "German",
                  "[OV3_INIT]\r\nLanguage=German\r\n"},
        WriteCase{"KeepsOtherLinesAndSpelling",
                  "; game settings\r\n[Video]\r\nLanguage=x\r\n\r\n[ov3_init]\r\n  LANGUAGE \t= "
                  "English  \r\nSound=1\r\n",
                  "German",
                  "; game settings\r\n[Video]\r\nLanguage=x\r\n\r\n[ov3_init]\r\n  LANGUAGE \t= "
                  "German  \r\nSound=1\r\n"},
        WriteCase{"QuotesAndCommentAreTheValue", "[OV3_INIT]\nLanguage = \"English\" ; x\n",
                  "German", "[OV3_INIT]\nLanguage = German\n"},
        WriteCase{"EmptyValueGetsText", "[OV3_INIT]\nLanguage=\nA=1", "German",
                  "[OV3_INIT]\nLanguage=German\nA=1"},
        WriteCase{"BlankValueKeepsItsBlanksAfter", "[OV3_INIT]\nLanguage=  \n", "German",
                  "[OV3_INIT]\nLanguage=German  \n"},
        WriteCase{"WritesEmptyValue", "[OV3_INIT]\nLanguage=English\n", "",
                  "[OV3_INIT]\nLanguage=\n"},
        WriteCase{"KeyWithoutEqualsGetsIt", "[OV3_INIT]\r\nLanguage\r\n", "German",
                  "[OV3_INIT]\r\nLanguage=German\r\n"},
        WriteCase{"FirstOfDuplicateKeys", "[OV3_INIT]\nLanguage=A\nLanguage=B\n", "German",
                  "[OV3_INIT]\nLanguage=German\nLanguage=B\n"},
        WriteCase{"FirstOfDuplicateSections", "[OV3_INIT]\nX=1\n\n[OV3_INIT]\nLanguage=B\n",
                  "German", "[OV3_INIT]\nX=1\nLanguage=German\n\n[OV3_INIT]\nLanguage=B\n"},
        WriteCase{"NoFinalBreakKept", "[OV3_INIT]\nLanguage=English", "German",
                  "[OV3_INIT]\nLanguage=German"},
        WriteCase{"CrOnlyFile", "[OV3_INIT]\rLanguage=English\r", "German",
                  "[OV3_INIT]\rLanguage=German\r"},
        WriteCase{"NonAsciiBytesAroundKept", "\xE9t\xE9\n[OV3_INIT]\nLanguage=English\n\xFF\n",
                  "German", "\xE9t\xE9\n[OV3_INIT]\nLanguage=German\n\xFF\n"},
        WriteCase{"Utf8MarkKept", "\xEF\xBB\xBF[OV3_INIT]\r\nLanguage=English\r\n", "German",
                  "\xEF\xBB\xBF[OV3_INIT]\r\nLanguage=German\r\n"},
        // A missing key goes after the section's last non-blank line, before its blank ones.
        WriteCase{"AddsKeyAfterLastLine", "[OV3_INIT]\nA=1\n\n\n[NEXT]\nLanguage=x\n", "German",
                  "[OV3_INIT]\nA=1\nLanguage=German\n\n\n[NEXT]\nLanguage=x\n"},
        WriteCase{"AddsKeyUnderBareHeader", "[OV3_INIT]\r\n[NEXT]\r\n", "German",
                  "[OV3_INIT]\r\nLanguage=German\r\n[NEXT]\r\n"},
        WriteCase{"AddsKeyAtEndWithoutBreak", "[OV3_INIT]\nA=1", "German",
                  "[OV3_INIT]\nA=1\nLanguage=German\n"},
        WriteCase{"AddsKeyInFileLineEnding", "[X]\r[OV3_INIT]\r", "German",
                  "[X]\r[OV3_INIT]\rLanguage=German\r"},
        // In a file of mixed line ends the new line takes the break of the line above it.
        WriteCase{"NewLineTakesBreakOfLineAbove", "[X]\r[OV3_INIT]\nA=1\n\n", "German",
                  "[X]\r[OV3_INIT]\nA=1\nLanguage=German\n\n"},
        WriteCase{"LongerKeyIsAnotherKey", "[OV3_INIT]\nLanguageX=1\n", "German",
                  "[OV3_INIT]\nLanguageX=1\nLanguage=German\n"},
        WriteCase{"AddsSectionAtEnd", "[OTHER]\nA=1\n", "German",
                  "[OTHER]\nA=1\n[OV3_INIT]\nLanguage=German\n"},
        WriteCase{"AddsSectionAfterBreak", "[OTHER]\r\nA=1", "German",
                  "[OTHER]\r\nA=1\r\n[OV3_INIT]\r\nLanguage=German\r\n"},
        WriteCase{"HeaderWithoutBracketIsNoSection", "[OV3_INIT\nLanguage=x\n", "German",
                  "[OV3_INIT\nLanguage=x\n[OV3_INIT]\nLanguage=German\n"},
        WriteCase{"EmptyFile", "", "German", "[OV3_INIT]\r\nLanguage=German\r\n"},
        // A file that is one CRLF and nothing else: the new lines take that CRLF.
        WriteCase{"OnlyCrlf", "\r\n", "German", "\r\n[OV3_INIT]\r\nLanguage=German\r\n"},
        WriteCase{"Utf8MarkThenOnlyCrlf", "\xEF\xBB\xBF\r\n", "German",
                  "\xEF\xBB\xBF\r\n[OV3_INIT]\r\nLanguage=German\r\n"},
        WriteCase{"Utf16OnlyCrlf", Utf16("\r\n", false), "German",
                  Utf16("\r\n[OV3_INIT]\r\nLanguage=German\r\n", false)},
        WriteCase{"NoLineBreakAnywhere", "junk", "German",
                  "junk\r\n[OV3_INIT]\r\nLanguage=German\r\n"},
        // Values a read would trim or unquote are quoted so that they read back whole.
        WriteCase{"OuterBlanksQuoted", "[OV3_INIT]\nLanguage=x\n", " German ",
                  "[OV3_INIT]\nLanguage=\" German \"\n"},
        WriteCase{"OuterQuotesQuoted", "[OV3_INIT]\nLanguage=x\n", "'German'",
                  "[OV3_INIT]\nLanguage=\"'German'\"\n"},
        WriteCase{"InnerQuoteNotQuoted", "[OV3_INIT]\nLanguage=x\n", "Ger\"man",
                  "[OV3_INIT]\nLanguage=Ger\"man\n"},
        WriteCase{"LongValue", "[OV3_INIT]\nLanguage=x\n", std::string(300, 'a'),
                  "[OV3_INIT]\nLanguage=" + std::string(300, 'a') + "\n"},
        WriteCase{"Utf16LittleEndian", Utf16("[OV3_INIT]\r\nLanguage=English\r\n", false),
                  "Fran\xC3\xA7"
                  "ais",
                  Utf16("[OV3_INIT]\r\nLanguage=Fran\xE7"
                        "ais\r\n",
                        false)},
        WriteCase{"Utf16BigEndianAddsKey", Utf16("[ov3_init]\nA=1\n", true), "German",
                  Utf16("[ov3_init]\nA=1\nLanguage=German\n", true)},
        WriteCase{"Utf16Cp1252Value", Utf16("[OV3_INIT]\nLanguage=x\n", false),
                  "Fran\xE7"
                  "ais",
                  Utf16("[OV3_INIT]\nLanguage=Fran\xE7"
                        "ais\n",
                        false)},
        WriteCase{"Utf16OddByteKept", Utf16("[OV3_INIT]\nLanguage=x", false) + "!", "German",
                  Utf16("[OV3_INIT]\nLanguage=German", false) + "!"},
        WriteCase{"Utf16MarkOnly", Utf16("", true), "German",
                  Utf16("[OV3_INIT]\r\nLanguage=German\r\n", true)}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
