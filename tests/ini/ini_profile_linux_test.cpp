// The profile functions' writes on what only POSIX systems have: modes without write bits, which
// bind root too, symbolic links, pipes, inodes, folders without write right, file size limits,
// and a case-sensitive file system where names differ only by case.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ini/ini_profile.h"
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
    EXPECT_TRUE(ini::WriteProfileValue(c.section, c.key, c.value, Utf8(file)));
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
