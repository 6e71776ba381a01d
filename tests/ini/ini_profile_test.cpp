// The two profile functions on real files: paths, values, and writes that never damage a file,
// on every system (ini_profile_linux_test.cpp holds what is POSIX's own).
#include "ini/ini_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ini/ini_document.h"
#include "tests/ini/ini_test_text.h"
#include "tests/ini/profile_calls.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using ini_testing::kDefault;
using ini_testing::kEnglishFile;
using ini_testing::Read;
using ini_testing::Utf8;
using ini_testing::Write;
using testing_support::Listing;
using testing_support::ReadBytes;
using testing_support::TempDir;

// ---- Reads -------------------------------------------------------------------------------

struct ReadFileCase {
    // Becomes the last part of the test's name through the lambda that closes the suite, so it
    // must be unique and hold just letters, digits and underscores.
    const char* name;
    const char* stored;  // where the file lies under the folder, or nullptr for no file
    // Ignored when stored is null, since no file is written then.
    std::string content;
    const char* asked;  // the path handed to the read
    // kDefault here means the read found nothing to return; an empty string means the key was
    // found with an empty value.
    std::string expected;
};

// Cases print as their names.
void PrintTo(const ReadFileCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileReadTest : public testing::TestWithParam<ReadFileCase> {};

TEST_P(ProfileReadTest, ReadsValueOrDefault) {
    const ReadFileCase& c = GetParam();
    TempDir folder;
    // With stored null the folder stays empty, which gives MissingFile a path with nothing behind
    // it. PathIsAFolder stores a file x below bin/OV3Init.ini, so the asked path is itself a
    // folder and the read must fall back.
    if (c.stored != nullptr) {
        folder.Write(c.stored, c.content);
    }
    EXPECT_EQ(Read(folder.Path() / c.asked), c.expected);
}

// A read that cut values to a 256-byte buffer would return fewer than these 300 characters and
// fail LongValueWhole.
const std::string kLong = std::string(300, 'a');

// MissingFolder and FolderCase mark the limits of the lookup: nobin differs from bin by more than
// case and gives the default, while game/bin must reach Game/BIN. In Utf16ValueAsUtf8 the Latin-1
// byte E7 is stored as the unit 00E7 and comes back as the two bytes C3 A7. The literals are split
// before "ais" because the hex escape would otherwise take the a as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    testing::Values(
        ReadFileCase{"Found", "bin/OV3Init.ini", kEnglishFile, "bin/OV3Init.ini", "English"},
        ReadFileCase{"MissingFile", nullptr, "", "bin/OV3Init.ini", kDefault},
        ReadFileCase{"MissingFolder", "bin/OV3Init.ini", kEnglishFile, "nobin/OV3Init.ini",
                     kDefault},
        ReadFileCase{"PathIsAFolder", "bin/OV3Init.ini/x", "", "bin/OV3Init.ini", kDefault},
        ReadFileCase{"EmptyValue", "OV3Init.ini", "[OV3_INIT]\nLanguage=\n", "OV3Init.ini", ""},
        ReadFileCase{"LongValueWhole", "OV3Init.ini", "[OV3_INIT]\nLanguage=" + kLong + "\n",
                     "OV3Init.ini", kLong},
        // Folders from Windows: each missing component is found without regard to case.
        ReadFileCase{"FileNameCase", "bin/ov3init.ini", kEnglishFile, "bin/OV3Init.ini", "English"},
        ReadFileCase{"FolderCase", "Game/BIN/OV3INIT.INI", kEnglishFile, "game/bin/OV3Init.ini",
                     "English"},
        ReadFileCase{"Utf16ValueAsUtf8", "OV3Init.ini",
                     ini_testing::Utf16("[OV3_INIT]\r\nLanguage=Fran\xE7"
                                        "ais\r\n",
                                        true),
                     "OV3Init.ini",
                     "Fran\xC3\xA7"
                     "ais"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ProfileRead, SeesChangesBetweenReads) {
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", kEnglishFile);
    EXPECT_EQ(Read(file), "English");
    // Gives a value remembered from the first call the chance to be served; such a memory would
    // then still say English after the rewrite below.
    EXPECT_EQ(Read(file), "English");
    folder.Write("OV3Init.ini", "[OV3_INIT]\nLanguage=Spanish\n");
    EXPECT_EQ(Read(file), "Spanish");
}

// ---- Writes that succeed -------------------------------------------------------------------

TEST(ProfileWrite, ReplacesOnlyTheValueAndLeavesNoTemporaryFile) {
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", kEnglishFile);
    EXPECT_NE(Write(file, "German"), 0);
    // Compares the whole file in bytes, so the comment, the CRLF breaks and the Sound line must
    // all come through the write unchanged.
    EXPECT_EQ(ReadBytes(file), "; game\r\n[OV3_INIT]\r\nLanguage=German\r\nSound=1\r\n");
    EXPECT_EQ(Read(file), "German");
    // A temporary file left beside the target would be a second entry here.
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"OV3Init.ini"});
}

TEST(ProfileWrite, CreatesMissingFileButNotFolder) {
    TempDir folder;
    EXPECT_NE(Write(folder.Path() / "OV3Init.ini", "French"), 0);
    EXPECT_EQ(ReadBytes(folder.Path() / "OV3Init.ini"), "[OV3_INIT]\r\nLanguage=French\r\n");

    // A result of 0 reports failure, where the successful writes give something else.
    EXPECT_EQ(Write(folder.Path() / "bin" / "OV3Init.ini", "French"), 0);
    EXPECT_FALSE(fs::exists(folder.Path() / "bin"));
}

TEST(ProfileWrite, WritesTheFileThatExistsWhateverItsCase) {
    TempDir folder;
    const fs::path existing = folder.Write("Game/Bin/ov3init.INI", kEnglishFile);
    EXPECT_NE(Write(folder.Path() / "game/bin/OV3Init.ini", "Italian"), 0);
    EXPECT_EQ(Read(existing), "Italian");
    // On a case-sensitive file system a newly made game folder would stand beside Game in this
    // list; the next check does the same for the file's name.
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"Game"});
    EXPECT_EQ(Listing(folder.Path() / "Game/Bin"), std::vector<std::string>{"ov3init.INI"});
}

// The write the program's Save makes changes a key that is there, and nothing else: where the
// file or the key is missing it makes neither.
TEST(ProfileReplace, OnlyAKeyThatIsThere) {
    const struct {
        const char* name;
        std::optional<std::string> before;
        // Empty when the replacement must succeed.
        std::optional<ini::WriteError> failure;
        // Empty when no file may exist afterwards.
        std::optional<std::string> after;
    } cases[] = {
        {"the key", kEnglishFile, std::nullopt,
         ini::WriteIniValue(kEnglishFile, "OV3_INIT", "Language", "German")},
        {"no file", std::nullopt, ini::WriteError::kNoKey, std::nullopt},
        {"no key", "[OV3_INIT]\r\nSound=1\r\n", ini::WriteError::kNoKey,
         "[OV3_INIT]\r\nSound=1\r\n"},
        {"the key in another section", "[VIDEO]\r\nLanguage=English\r\n", ini::WriteError::kNoKey,
         "[VIDEO]\r\nLanguage=English\r\n"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, or the file left by the first one would still be there for
        // "no file".
        TempDir folder;
        const fs::path file = folder.Path() / "OV3Init.ini";
        if (c.before) {
            folder.Write("OV3Init.ini", *c.before);
        }
        const auto failure = ini::ReplaceProfileValue("OV3_INIT", "Language", "German", Utf8(file));
        EXPECT_EQ(failure ? std::optional(failure->code) : std::nullopt, c.failure) << c.name;
        // An absent file becomes an empty optional, so a file created by mistake fails the
        // comparison just as changed bytes do.
        EXPECT_EQ(fs::exists(file) ? std::optional(ReadBytes(file)) : std::nullopt, c.after)
            << c.name;
    }
}

}  // namespace
