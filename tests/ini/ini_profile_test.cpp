// The two profile functions on real files: paths, buffers, and writes that never damage a file.
#include "ini/ini_profile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ini/ini_document.h"
#include "tests/ini/ini_test_text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Listing;
using testing_support::ReadBytes;
using testing_support::TempDir;

constexpr const char* kDefault = "Language not found";
const std::string kEnglishFile = "; game\r\n[OV3_INIT]\r\nLanguage=English\r\nSound=1\r\n";

std::string Read(const fs::path& path, std::size_t size = 255) {
    std::vector<char> buffer(size, ' ');
    const std::uint32_t count =
        ini::GetPrivateProfileStringA("OV3_INIT", "Language", kDefault, buffer, path.string());
    if (size > 0) {
        EXPECT_EQ(buffer[count], '\0');
    }
    return std::string(buffer.data(), count);
}

std::int32_t Write(const fs::path& path, std::string_view value) {
    return ini::WritePrivateProfileStringA("OV3_INIT", "Language", value, path.string());
}

// ---- Reads -------------------------------------------------------------------------------

struct ReadFileCase {
    const char* name;
    const char* stored;  // where the file lies under the folder, or nullptr for no file
    std::string content;
    const char* asked;  // the path handed to the read
    std::size_t bufferSize;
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
    if (c.stored != nullptr) {
        folder.Write(c.stored, c.content);
    }
    EXPECT_EQ(Read(folder.Path() / c.asked, c.bufferSize), c.expected);
}

const std::string kLong = std::string(300, 'a');
const std::string k253 = std::string(253, 'b');

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    testing::Values(
        ReadFileCase{"Found", "bin/OV3Init.ini", kEnglishFile, "bin/OV3Init.ini", 255, "English"},
        ReadFileCase{"MissingFile", nullptr, "", "bin/OV3Init.ini", 255, kDefault},
        ReadFileCase{"MissingFolder", "bin/OV3Init.ini", kEnglishFile, "nobin/OV3Init.ini", 255,
                     kDefault},
        ReadFileCase{"PathIsAFolder", "bin/OV3Init.ini/x", "", "bin/OV3Init.ini", 255, kDefault},
        ReadFileCase{"EmptyValue", "OV3Init.ini", "[OV3_INIT]\nLanguage=\n", "OV3Init.ini", 255,
                     ""},
        ReadFileCase{"LongValueCutTo254", "OV3Init.ini", "[OV3_INIT]\nLanguage=" + kLong + "\n",
                     "OV3Init.ini", 255, std::string(254, 'a')},
        ReadFileCase{"DefaultCutToo", nullptr, "", "OV3Init.ini", 9, "Language"},
        ReadFileCase{"BufferOfOne", "OV3Init.ini", kEnglishFile, "OV3Init.ini", 1, ""},
        ReadFileCase{"EmptyBuffer", "OV3Init.ini", kEnglishFile, "OV3Init.ini", 0, ""},
        // A cut never splits a UTF-8 character; 8-bit text cuts anywhere.
        ReadFileCase{"CutBeforeUtf8Character", "OV3Init.ini",
                     "[OV3_INIT]\nLanguage=" + k253 + "\xC3\xA9!\n", "OV3Init.ini", 255, k253},
        ReadFileCase{"CutAfterUtf8Character", "OV3Init.ini",
                     "[OV3_INIT]\nLanguage=" + k253.substr(1) + "\xC3\xA9!\n", "OV3Init.ini", 255,
                     k253.substr(1) + "\xC3\xA9"},
        ReadFileCase{"CutInsideCp1252", "OV3Init.ini",
                     "[OV3_INIT]\nLanguage=" + k253 + "\xE9\xE9\n", "OV3Init.ini", 255,
                     k253 + "\xE9"},
        // Folders from Windows: each missing component is found without regard to case.
        ReadFileCase{"FileNameCase", "bin/ov3init.ini", kEnglishFile, "bin/OV3Init.ini", 255,
                     "English"},
        ReadFileCase{"FolderCase", "Game/BIN/OV3INIT.INI", kEnglishFile, "game/bin/OV3Init.ini",
                     255, "English"},
        ReadFileCase{"Utf16ValueAsUtf8", "OV3Init.ini",
                     ini_testing::Utf16("[OV3_INIT]\r\nLanguage=Fran\xE7"
                                        "ais\r\n",
                                        true),
                     "OV3Init.ini", 255,
                     "Fran\xC3\xA7"
                     "ais"}),
    [](const auto& p) { return std::string(p.param.name); });

// The default comes back without the blanks at its end, as a value does, and is counted after.
TEST(ProfileRead, DefaultLosesItsTrailingBlanks) {
    const struct {
        const char* given;
        const char* read;
    } cases[] = {{"Language not found   ", "Language not found"},
                 {"Language not found \t ", "Language not found"},
                 {"  lead kept", "  lead kept"},
                 {"   ", ""},
                 {"", ""}};
    TempDir folder;
    for (const auto& c : cases) {
        std::vector<char> buffer(255, '#');
        const std::uint32_t count = ini::GetPrivateProfileStringA(
            "OV3_INIT", "Language", c.given, buffer, (folder.Path() / "OV3Init.ini").string());
        EXPECT_EQ(std::string(buffer.data(), count), c.read) << '"' << c.given << '"';
        EXPECT_EQ(count, std::string_view(c.read).size());
        EXPECT_EQ(buffer[count], '\0');
    }
}

TEST(ProfileRead, SeesChangesBetweenReads) {
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", kEnglishFile);
    EXPECT_EQ(Read(file), "English");
    EXPECT_EQ(Read(file), "English");
    folder.Write("OV3Init.ini", "[OV3_INIT]\nLanguage=Spanish\n");
    EXPECT_EQ(Read(file), "Spanish");
}

// ---- Writes that succeed -------------------------------------------------------------------

TEST(ProfileWrite, ReplacesOnlyTheValueAndLeavesNoTemporaryFile) {
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", kEnglishFile);
    EXPECT_NE(Write(file, "German"), 0);
    EXPECT_EQ(ReadBytes(file), "; game\r\n[OV3_INIT]\r\nLanguage=German\r\nSound=1\r\n");
    EXPECT_EQ(Read(file), "German");
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"OV3Init.ini"});
}

TEST(ProfileWrite, CreatesMissingFileButNotFolder) {
    TempDir folder;
    EXPECT_NE(Write(folder.Path() / "OV3Init.ini", "French"), 0);
    EXPECT_EQ(ReadBytes(folder.Path() / "OV3Init.ini"), "[OV3_INIT]\r\nLanguage=French\r\n");

    EXPECT_EQ(Write(folder.Path() / "bin" / "OV3Init.ini", "French"), 0);
    EXPECT_FALSE(fs::exists(folder.Path() / "bin"));
}

TEST(ProfileWrite, WritesTheFileThatExistsWhateverItsCase) {
    TempDir folder;
    const fs::path existing = folder.Write("Game/Bin/ov3init.INI", kEnglishFile);
    EXPECT_NE(Write(folder.Path() / "game/bin/OV3Init.ini", "Italian"), 0);
    EXPECT_EQ(Read(existing), "Italian");
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"Game"});
    EXPECT_EQ(Listing(folder.Path() / "Game/Bin"), std::vector<std::string>{"ov3init.INI"});
}

TEST(ProfileWrite, ExactNameWinsOverOtherCases) {
    TempDir folder;
    const fs::path lower = folder.Write("ov3init.ini", kEnglishFile);
    const fs::path exact = folder.Write("OV3Init.ini", kEnglishFile);
    EXPECT_NE(Write(exact, "German"), 0);
    EXPECT_EQ(Read(exact), "German");
    EXPECT_EQ(ReadBytes(lower), kEnglishFile);
}

TEST(ProfileWrite, KeepsPermissionBits) {
    for (const fs::perms mode : {fs::perms(0640), fs::perms(0604), fs::perms(0600)}) {
        TempDir folder;
        const fs::path file = folder.Write("OV3Init.ini", kEnglishFile);
        fs::permissions(file, mode);
        EXPECT_NE(Write(file, "German"), 0) << static_cast<int>(mode);
        EXPECT_EQ(fs::status(file).permissions(), mode);
    }
}

TEST(ProfileWrite, ChangesTheTargetOfASymbolicLink) {
    TempDir folder;
    const fs::path target = folder.Write("real/OV3Init.ini", kEnglishFile);
    fs::create_directory(folder.Path() / "bin");
    const fs::path link = folder.Path() / "bin" / "OV3Init.ini";
    fs::create_symlink("../real/OV3Init.ini", link);

    EXPECT_NE(Write(link, "Spanish"), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "../real/OV3Init.ini");
    EXPECT_EQ(Read(target), "Spanish");
    EXPECT_EQ(Listing(folder.Path() / "bin"), std::vector<std::string>{"OV3Init.ini"});
    EXPECT_EQ(Listing(folder.Path() / "real"), std::vector<std::string>{"OV3Init.ini"});
}

TEST(ProfileWrite, SameValueLeavesFileUntouched) {
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", kEnglishFile);
    const auto inode = [&] {
        struct stat status {};
        ::stat(file.c_str(), &status);
        return status.st_ino;
    };
    const auto before = inode();
    EXPECT_NE(Write(file, "English"), 0);
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(ReadBytes(file), kEnglishFile);
}

// The write the program's Save makes changes a key that is there, and nothing else: where the
// file or the key is missing it makes neither.
TEST(ProfileReplace, OnlyAKeyThatIsThere) {
    const struct {
        const char* name;
        std::optional<std::string> before;
        std::optional<ini::WriteError> failure;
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
        TempDir folder;
        const fs::path file = folder.Path() / "OV3Init.ini";
        if (c.before) {
            folder.Write("OV3Init.ini", *c.before);
        }
        const auto failure =
            ini::ReplaceProfileString("OV3_INIT", "Language", "German", file.string());
        EXPECT_EQ(failure ? std::optional(failure->code) : std::nullopt, c.failure) << c.name;
        EXPECT_EQ(fs::exists(file) ? std::optional(ReadBytes(file)) : std::nullopt, c.after)
            << c.name;
    }
}

// ---- Writes that are refused: result 0, the file byte-identical, no temporary file --------------

struct RefusedCase {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
    fs::perms mode;
};

// Cases print as their names.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileRefusedWriteTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(ProfileRefusedWriteTest, LeavesFileAsItWas) {
    const RefusedCase& c = GetParam();
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", kEnglishFile);
    fs::permissions(file, c.mode);
    // CI runs as root: a file without write bits must be refused all the same.
    EXPECT_EQ(ini::WritePrivateProfileStringA(c.section, c.key, c.value, file.string()), 0);
    EXPECT_EQ(fs::status(file).permissions(), c.mode);
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);  // to look inside
    EXPECT_EQ(ReadBytes(file), kEnglishFile);
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"OV3Init.ini"});
}

using namespace std::string_literals;
const fs::perms kWritable = fs::perms(0644);

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRefusedWriteTest,
    testing::Values(
        RefusedCase{"ReadOnlyFile", "OV3_INIT", "Language", "German", fs::perms(0444)},
        RefusedCase{"NoPermissionAtAll", "OV3_INIT", "Language", "German", fs::perms(0)},
        RefusedCase{"LineFeedInValue", "OV3_INIT", "Language", "Ger\nman", kWritable},
        RefusedCase{"CarriageReturnInValue", "OV3_INIT", "Language", "German\r", kWritable},
        RefusedCase{"NulInValue", "OV3_INIT", "Language", "Ger\0man"s, kWritable},
        RefusedCase{"BracketInSection", "OV3]INIT", "Language", "German", kWritable},
        RefusedCase{"EqualsInKey", "OV3_INIT", "Lang=uage", "German", kWritable},
        RefusedCase{"BlankAroundKey", "OV3_INIT", " Language", "German", kWritable},
        RefusedCase{"EmptyKey", "OV3_INIT", "", "German", kWritable},
        // Its line would read back as a section header.
        RefusedCase{"KeyStartingWithBracket", "OV3_INIT", "[Language", "German", kWritable}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ProfileWrite, RefusesFolderPipeAndDanglingLinkInPlaceOfFile) {
    TempDir folder;
    fs::create_directories(folder.Path() / "dir" / "OV3Init.ini");
    EXPECT_EQ(Write(folder.Path() / "dir" / "OV3Init.ini", "German"), 0);
    EXPECT_TRUE(fs::is_directory(folder.Path() / "dir" / "OV3Init.ini"));

    ::mkfifo((folder.Path() / "OV3Init.ini").c_str(), 0644);
    EXPECT_EQ(Write(folder.Path() / "OV3Init.ini", "German"), 0);
    EXPECT_EQ(Read(folder.Path() / "OV3Init.ini"), kDefault);

    fs::create_directory(folder.Path() / "link");
    fs::create_symlink("nowhere/OV3Init.ini", folder.Path() / "link" / "OV3Init.ini");
    EXPECT_EQ(Write(folder.Path() / "link" / "OV3Init.ini", "German"), 0);
    EXPECT_EQ(Listing(folder.Path() / "link"), std::vector<std::string>{"OV3Init.ini"});
}

// A folder without write right takes no temporary copy: a writable file in it is written in
// place. Root may write into any folder, so this shows only for other users (the save identity
// tests run it as another user).
TEST(ProfileWrite, FolderWithoutWriteRightWritesTheFileInPlace) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    TempDir folder;
    const fs::path file = folder.Write("bin/OV3Init.ini", kEnglishFile);
    struct stat before {};
    ::stat(file.c_str(), &before);
    fs::permissions(folder.Path() / "bin", fs::perms(0555));
    EXPECT_NE(Write(file, "German"), 0);
    struct stat after {};
    ::stat(file.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadBytes(file), "; game\r\n[OV3_INIT]\r\nLanguage=German\r\nSound=1\r\n");
    EXPECT_EQ(Listing(folder.Path() / "bin"), std::vector<std::string>{"OV3Init.ini"});
    fs::permissions(folder.Path() / "bin", fs::perms(0755));
}

// A write that fails half-way (here the file size limit stands in for a full disk) leaves the old
// file whole and removes the temporary one.
TEST(ProfileWrite, FailedWriteLeavesOldFileAndNoTemporary) {
    TempDir folder;
    const std::string content = kEnglishFile + std::string(4096, ';') + "\r\n";
    const fs::path file = folder.Write("OV3Init.ini", content);

    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::int32_t result = Write(file, "German");
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(file), content);
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"OV3Init.ini"});
}

}  // namespace
