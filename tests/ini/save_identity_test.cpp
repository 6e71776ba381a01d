// Saving keeps the file what it was to everyone who uses it: real files set up the way Linux
// systems set them up, each saved by root and by an ordinary user (uid/gid 65534 with the
// supplementary group "users") through setpriv. Needs root to set the files up; skipped otherwise.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ini/ini_document.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FullDisk;
using testing_support::Listing;
using testing_support::ReadBytes;
using testing_support::TempDir;

constexpr uid_t kRoot = 0;
constexpr uid_t kUser = 65534;       // nobody
constexpr gid_t kUserGroup = 65534;  // nogroup
constexpr gid_t kShared = 100;       // users: the saving user's supplementary group

const std::string kEnglish = "; game\n[OV3_INIT]\nLanguage=English\nSound=1\n";

// Runs a shell command; its standard output without the last line break.
std::string RunShell(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[4096];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
            output.append(chunk, got);
        }
        ::pclose(pipe);
    }
    if (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

enum class Saver { kAsRoot, kAsUser };

// Saves value into file as the given user; the writer's report.
std::string SaveAs(Saver saver, const fs::path& file, const std::string& value,
                   const char* options = "") {
    const std::string user = saver == Saver::kAsUser ? "setpriv --reuid=65534 --regid=65534 "
                                                       "--groups=100 "
                                                     : "";
    return RunShell(user + Quoted(INI_WRITER_PATH) + " " + Quoted(file) + " '" + value + "' " +
                    options + " 2>&1");
}

// Everything about a file that its users see.
struct Snapshot {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    nlink_t links = 0;
    ino_t inode = 0;
    std::map<std::string, std::string> attributes;  // POSIX ACLs are system.posix_acl_* here
    std::string bytes;
};

std::map<std::string, std::string> Attributes(const fs::path& file) {
    std::map<std::string, std::string> attributes;
    std::string names(65536, '\0');
    const ssize_t size = ::llistxattr(file.c_str(), names.data(), names.size());
    for (std::size_t at = 0; size > 0 && at < static_cast<std::size_t>(size);) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        std::string value(65536, '\0');
        const ssize_t got = ::lgetxattr(file.c_str(), name.c_str(), value.data(), value.size());
        value.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        attributes[name] = value;
    }
    return attributes;
}

Snapshot Take(const fs::path& file) {
    Snapshot snapshot;
    struct stat status {};
    if (::lstat(file.c_str(), &status) == 0) {
        snapshot = {status.st_uid, status.st_gid,    status.st_mode & 07777, status.st_nlink,
                    status.st_ino, Attributes(file), ReadBytes(file)};
    }
    return snapshot;
}

void Own(const fs::path& path, uid_t owner, gid_t group, mode_t mode) {
    ASSERT_EQ(::chown(path.c_str(), owner, group), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;  // after chown, which clears setuid
}

enum class Way { kRenamed, kInPlace, kRefused };

struct Expected {
    Way way;
    std::string reason = {};  // of a refusal
};

std::ostream& operator<<(std::ostream& out, Way way) {
    return out << (way == Way::kRenamed   ? "renamed"
                   : way == Way::kInPlace ? "in place"
                                          : "refused");
}

struct IdentityCase {
    const char* name;
    // The folder holding the file, and the file.
    uid_t folderOwner = kUser;
    gid_t folderGroup = kUserGroup;
    mode_t folderMode = 0755;
    uid_t owner = kUser;
    gid_t group = kUserGroup;
    mode_t mode = 0644;
    const char* acl = nullptr;        // setfacl -m entries
    const char* folderAcl = nullptr;  // the same for the folder
    const char* xattr = nullptr;      // setfattr -n NAME -v VALUE
    bool secondLink = false;          // a second name for the file beside it
    std::string fileName = "OV3Init.ini";
    std::optional<FullDisk::Shortage> disk = {};  // a full or read-only disk under the folder
    std::string content = kEnglish;
    std::string value = "German";
    Expected asRoot;
    Expected asUser;
    std::optional<mode_t> userModeAfter = {};  // when the system forbids the user to keep it
};

void PrintTo(const IdentityCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kMiB17 = "[OV3_INIT]\nLanguage=English\n" + std::string(17 << 20, ';') + "\n";
// One page exactly: growing by one byte needs a block a full disk does not have.
const std::string kOnePage = [] {
    std::string page = "[OV3_INIT]\nLanguage=German\n;";
    return page + std::string(4096 - page.size() - 1, '-') + "\n";
}();

const std::string kPermissionDenied =
    "you do not have permission to change the file, which belongs to root";

const IdentityCase kIdentityCases[] = {
    {.name = "OwnFile", .asRoot = {Way::kRenamed}, .asUser = {Way::kRenamed}},
    {.name = "PrivateFile", .mode = 0600, .asRoot = {Way::kRenamed}, .asUser = {Way::kRenamed}},
    // A member of the file's group cannot give the copy to root: the file itself is written.
    {.name = "SharedGroup",
     .folderOwner = kRoot,
     .folderGroup = kShared,
     .folderMode = 0775,
     .owner = kRoot,
     .group = kShared,
     .mode = 0664,
     .asRoot = {Way::kRenamed},
     .asUser = {Way::kInPlace}},
    {.name = "AclOnAnotherUsersFile",
     .folderOwner = kRoot,
     .folderGroup = kRoot,
     .folderMode = 01777,
     .owner = kRoot,
     .group = kRoot,
     .mode = 0644,
     .acl = "u:65534:rw",
     .asRoot = {Way::kRenamed},
     .asUser = {Way::kInPlace}},
    {.name = "AclOnOwnFile",
     .mode = 0640,
     .acl = "g:users:rw,u:root:r",
     .asRoot = {Way::kRenamed},
     .asUser = {Way::kRenamed}},
    // A new file in the folder takes its default ACL; the copy must not keep it.
    {.name = "FolderDefaultAcl",
     .folderAcl = "d:g:users:rwx",
     .asRoot = {Way::kRenamed},
     .asUser = {Way::kRenamed}},
    {.name = "ExtendedAttribute",
     .xattr = "user.origin",
     .asRoot = {Way::kRenamed},
     .asUser = {Way::kRenamed}},
    {.name = "TwoHardLinks",
     .secondLink = true,
     .asRoot = {Way::kInPlace},
     .asUser = {Way::kInPlace}},
    {.name = "SetuidSetgid",
     .group = kShared,
     .mode = 06755,
     .asRoot = {Way::kRenamed},
     .asUser = {Way::kRenamed}},
    // A write in place clears setuid and setgid; the owner sets them again.
    {.name = "SetuidSetgidInPlace",
     .group = kShared,
     .mode = 06775,
     .secondLink = true,
     .asRoot = {Way::kInPlace},
     .asUser = {Way::kInPlace}},
    // The user is not in the file's group: the copy could not keep the group, and the system
    // takes setgid off a file its owner writes outside the group and does not let them set it.
    {.name = "SetgidOfAnotherGroup",
     .group = kRoot,
     .mode = 02664,
     .asRoot = {Way::kRenamed},
     .asUser = {Way::kInPlace},
     .userModeAfter = 0664},
    {.name = "ReadOnlyFolderWritableFile",
     .folderOwner = kRoot,
     .folderGroup = kRoot,
     .folderMode = 0755,
     .asRoot = {Way::kRenamed},
     .asUser = {Way::kInPlace}},
    {.name = "TemporaryNameTooLong",
     .fileName = std::string(240, 'a') + ".ini",
     .asRoot = {Way::kInPlace},
     .asUser = {Way::kInPlace}},
    {.name = "FullDiskNoRoomForACopy",
     .disk = FullDisk::Shortage::kNoRoom,
     .value = "French",
     .asRoot = {Way::kInPlace},
     .asUser = {Way::kInPlace}},
    {.name = "NoFreeInode",
     .disk = FullDisk::Shortage::kNoInodes,
     .asRoot = {Way::kInPlace},
     .asUser = {Way::kInPlace}},
    // Refusals: the file exactly as it was.
    {.name = "ReadOnlyFile",
     .mode = 0444,
     .asRoot = {Way::kRefused, "the file is read-only"},
     .asUser = {Way::kRefused, "the file is read-only"}},
    {.name = "AnotherUsersFile",
     .folderOwner = kRoot,
     .folderGroup = kRoot,
     .folderMode = 01777,
     .owner = kRoot,
     .group = kRoot,
     .asRoot = {Way::kRenamed},
     .asUser = {Way::kRefused, kPermissionDenied}},
    {.name = "FullDiskFileMustGrow",
     .disk = FullDisk::Shortage::kNoRoom,
     .content = kOnePage,
     .value = "Spanish",
     .asRoot = {Way::kRefused, "the disk is full"},
     .asUser = {Way::kRefused, "the disk is full"}},
    {.name = "ReadOnlyDisk",
     .disk = FullDisk::Shortage::kNoWrites,
     .asRoot = {Way::kRefused, "the disk holding the file is read-only"},
     .asUser = {Way::kRefused, "the disk holding the file is read-only"}},
    {.name = "LargerThan16MiB",
     .content = kMiB17,
     .asRoot = {Way::kRefused, "the file is too large (the limit is 16 MiB)"},
     .asUser = {Way::kRefused, "the file is too large (the limit is 16 MiB)"}},
};

class SaveIdentityTest : public testing::TestWithParam<IdentityCase> {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "setting files up for other users and setpriv need root";
        }
    }
};

TEST_P(SaveIdentityTest, KeepsWhatTheFileWas) {
    const IdentityCase& c = GetParam();
    for (const Saver saver : {Saver::kAsRoot, Saver::kAsUser}) {
        const Expected& expected = saver == Saver::kAsRoot ? c.asRoot : c.asUser;
        SCOPED_TRACE(saver == Saver::kAsRoot ? "saved by root" : "saved by uid 65534");
        TempDir root;
        fs::permissions(root.Path(), fs::perms(0755));
        const fs::path folder = root.Path() / "bin";
        fs::create_directory(folder);
        std::optional<FullDisk> disk;
        if (c.disk) {
            disk.emplace(folder);
            if (!disk->Mounted()) {
                GTEST_SKIP() << "no tmpfs could be mounted here";
            }
        }
        const fs::path file = root.Write("bin/" + c.fileName, c.content);
        Own(file, c.owner, c.group, c.mode);
        for (const auto& [path, acl] : {std::pair(file, c.acl), std::pair(folder, c.folderAcl)}) {
            if (acl == nullptr) {
                continue;
            }
            const std::string refused =
                RunShell("setfacl -m " + std::string(acl) + " " + Quoted(path) + " 2>&1");
            if (!refused.empty()) {
                GTEST_SKIP() << "no POSIX ACL could be set here: " << refused;
            }
        }
        if (c.xattr != nullptr) {
            if (::lsetxattr(file.c_str(), c.xattr, "game", 4, 0) != 0) {
                GTEST_SKIP() << "this file system keeps no " << c.xattr << " attribute";
            }
            // The attr package's own view of it, as a user would look.
            ASSERT_EQ(RunShell("getfattr --absolute-names --only-values -n " +
                               std::string(c.xattr) + " " + Quoted(file)),
                      "game");
        }
        const fs::path link = folder / "OV3Init.bak";
        if (c.secondLink) {
            fs::create_hard_link(file, link);
        }
        Own(folder, c.folderOwner, c.folderGroup, c.folderMode);
        if (disk) {
            disk->Fill(*c.disk);
        }
        const std::vector<std::string> names = Listing(folder);
        const Snapshot before = Take(file);
        ASSERT_EQ(before.attributes.count("system.posix_acl_access"), c.acl != nullptr ? 1u : 0u);

        const std::string report = SaveAs(saver, file, c.value);

        const Snapshot after = Take(file);
        EXPECT_EQ(report, expected.way == Way::kRefused ? "failed: " + expected.reason
                                                        : std::string("written"));
        const std::string bytes =
            expected.way == Way::kRefused
                ? before.bytes
                : ini::WriteIniValue(before.bytes, "OV3_INIT", "Language", c.value);
        EXPECT_TRUE(after.bytes == bytes) << "the file's bytes";
        EXPECT_EQ(after.owner, before.owner);
        EXPECT_EQ(after.group, before.group);
        const mode_t mode =
            saver == Saver::kAsUser ? c.userModeAfter.value_or(before.mode) : before.mode;
        EXPECT_EQ(after.mode, mode) << std::oct << after.mode << " for " << mode;
        EXPECT_EQ(after.attributes, before.attributes);
        EXPECT_EQ(after.links, before.links);
        const Way way = expected.way == Way::kRefused ? Way::kRefused
                        : after.inode == before.inode ? Way::kInPlace
                                                      : Way::kRenamed;
        EXPECT_EQ(way, expected.way);
        if (c.secondLink) {
            EXPECT_TRUE(ReadBytes(link) == after.bytes) << "the other name";
        }
        EXPECT_EQ(Listing(folder), names) << "a temporary file was left";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SaveIdentityTest, testing::ValuesIn(kIdentityCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A save through a symbolic link opens it as the kernel follows it for that user: a link stays a
// link and the file it names takes the write, except where the kernel refuses to follow it (with
// fs.protected_symlinks, no one follows another user's link in a sticky world-writable folder),
// and then the save is refused the same way and nothing changes.
TEST(SaveIdentity, SymbolicLinksFollowedAsTheKernelFollowsThem) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of other users need root";
    }
    const struct {
        const char* name;
        uid_t folderOwner;
        mode_t folderMode;
        uid_t linkOwner;
    } cases[] = {
        {"own link", kUser, 0755, kUser},
        {"another user's link in a sticky folder", kRoot, 01777, kUser},
    };
    for (const auto& c : cases) {
        for (const Saver saver : {Saver::kAsRoot, Saver::kAsUser}) {
            SCOPED_TRACE(std::string(c.name) + (saver == Saver::kAsRoot ? " by root" : " by user"));
            TempDir root;
            fs::permissions(root.Path(), fs::perms(0755));
            // The file lies in a folder of its own that anyone may write in, so that either user
            // could replace it; only the link decides.
            const fs::path file = root.Write("game/OV3Init.ini", kEnglish);
            Own(file, kUser, kUserGroup, 0666);
            Own(file.parent_path(), kRoot, kRoot, 01777);
            const fs::path folder = root.Path() / "bin";
            fs::create_directory(folder);
            const fs::path link = folder / "OV3Init.ini";
            fs::create_symlink(file, link);
            ASSERT_EQ(
                ::lchown(link.c_str(), c.linkOwner, c.linkOwner == kRoot ? kRoot : kUserGroup), 0);
            Own(folder, c.folderOwner, kRoot, c.folderMode);

            // What the kernel does for any program of this user that opens the link.
            const std::string probe = RunShell(
                (saver == Saver::kAsUser ? "setpriv --reuid=65534 --regid=65534 --groups=100 "
                                         : "") +
                std::string("sh -c ': <>\"$0\" && echo followed' ") + Quoted(link) +
                " 2>/dev/null");
            const bool followed = probe == "followed";

            const std::string report = SaveAs(saver, link, "German");

            EXPECT_EQ(report.starts_with("failed: you do not have permission"), !followed)
                << report;
            EXPECT_EQ(report == "written", followed) << report;
            EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced";
            EXPECT_EQ(fs::read_symlink(link), file);
            EXPECT_TRUE(ReadBytes(file) ==
                        (followed ? ini::WriteIniValue(kEnglish, "OV3_INIT", "Language", "German")
                                  : kEnglish));
            EXPECT_EQ(Listing(folder), std::vector<std::string>{"OV3Init.ini"});
        }
    }
}

// The temporary copy holds the file's bytes before the file's mode is given to it: until then
// only its owner may read it.
TEST(SaveIdentity, TemporaryCopyIsPrivateUntilItTakesTheFilesMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "saving as another user needs root";
    }
    for (const Saver saver : {Saver::kAsRoot, Saver::kAsUser}) {
        for (const mode_t mode : {0600, 0640, 0604, 0666}) {
            SCOPED_TRACE(std::to_string(mode) +
                         (saver == Saver::kAsRoot ? " by root" : " by user"));
            TempDir root;
            fs::permissions(root.Path(), fs::perms(0755));
            const fs::path file = root.Write("bin/OV3Init.ini", kEnglish);
            Own(file, kUser, kUserGroup, mode);
            Own(file.parent_path(), kUser, kUserGroup, 0755);

            char expected[128];
            std::snprintf(expected, sizeof expected,
                          "created 0600\nwritten 0600\nidentity kept %04o\nsynced %04o\nwritten",
                          mode, mode);
            EXPECT_EQ(SaveAs(saver, file, "German", "--steps"), expected);
        }
    }
}

}  // namespace
