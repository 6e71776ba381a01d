// Saves that meet other programs: one that edits the file between the save's read and its write,
// one that makes the file just before a new one is put in its place, one that plants names in
// the folder to steer the save, and links that the kernel would not follow for this user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "ini/ini_profile.h"
#include "ini/temporary_file_linux.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using ini::WriteError;
using testing_support::ReadBytes;
using testing_support::TempDir;

const std::string kFile = "[OV3_INIT]\nLanguage=English\nSound=1\n";

std::string With(std::string_view bytes, std::string_view key, std::string_view value) {
    return ini::WriteIniValue(bytes, "OV3_INIT", key, value);
}

// The save of a language, as the program makes it: only into a file that holds the key.
ini::EditResult SetGerman(std::optional<std::string_view> content) {
    if (!content || !ini::ReadIniValue(*content, "OV3_INIT", "Language")) {
        return ini::Failure(WriteError::kNoKey);
    }
    return With(*content, "Language", "German");
}

// Writes bytes into the file itself, as an editor that keeps the inode does.
void EditInPlace(const fs::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// Puts a new file with bytes in the file's place, as an editor that saves through a copy does.
void Replace(const fs::path& file, const std::string& bytes) {
    const fs::path copy = file.parent_path() / "editor.tmp";
    std::ofstream(copy, std::ios::binary) << bytes;
    fs::rename(copy, file);
}

struct RaceCase {
    const char* name;
    bool secondLink;  // a hard link makes the save write in place
    // What the other program does when the save is about to land; `times` how often.
    std::function<void(const fs::path& file)> meddle;
    int times;
    std::optional<WriteError> failure;
    std::string after;
    // When the other program writes: at the save's last look before its bytes land (nothing),
    // once it has looked ("checked"), or once its bytes have landed ("landed").
    const char* step = nullptr;
    std::string before = kFile;
};

// Another program changes the file after the save read it, just before the save's bytes land:
// the save notices, and makes its edit again on what the file now holds, or fails with a
// reason; it never overwrites the other program's edit, nor leaves a broken key. Past the save's
// last look, the other program's edit may be lost, but the file holds one text whole, and the
// save reports success only when that text is its own.
TEST(SaveRace, AnEditMadeMeanwhileIsKeptOrTheSaveFails) {
    const std::string sound2 = With(kFile, "Sound", "2");
    const std::string noKey = "[OV3_INIT]\nSound=3\n";
    const std::string shortValue = With(kFile, "Language", "Fr");
    const auto lineInFront = [](const std::string& bytes) {
        return [bytes](const fs::path& f) { EditInPlace(f, "; edited by the game\n" + bytes); };
    };
    int edits = 1;  // the other program's, each with a new value (the file has Sound=1)
    const RaceCase cases[] = {
        {"copy, edited in place", false, [&](const auto& f) { EditInPlace(f, sound2); }, 1,
         std::nullopt, With(sound2, "Language", "German")},
        {"copy, replaced", false, [&](const auto& f) { Replace(f, sound2); }, 1, std::nullopt,
         With(sound2, "Language", "German")},
        {"in place, edited", true, [&](const auto& f) { EditInPlace(f, sound2); }, 1, std::nullopt,
         With(sound2, "Language", "German")},
        {"copy, the key removed", false, [&](const auto& f) { EditInPlace(f, noKey); }, 1,
         WriteError::kNoKey, noKey},
        {"in place, the key removed", true, [&](const auto& f) { EditInPlace(f, noKey); }, 1,
         WriteError::kNoKey, noKey},
        {"copy, removed", false, [](const auto& f) { fs::remove(f); }, 1, WriteError::kNoKey, ""},
        {"copy, edited at every try", false,
         [&](const auto& f) { EditInPlace(f, With(kFile, "Sound", std::to_string(++edits))); }, 99,
         WriteError::kChanged, ""},
        {"in place, a line put in front as the write begins", true, lineInFront(kFile), 1,
         std::nullopt, With(kFile, "Language", "German"), "checked"},
        {"in place, a longer text, a line put in front as the write begins", true,
         lineInFront(shortValue), 1, std::nullopt, With(shortValue, "Language", "German"),
         "checked", shortValue},
        {"in place, edited once the write landed", true,
         [&](const auto& f) { EditInPlace(f, sound2); }, 1, WriteError::kOverwritten, sound2,
         "landed"},
        {"in place, replaced once the write landed", true,
         [&](const auto& f) { Replace(f, sound2); }, 1, WriteError::kOverwritten, sound2, "landed"},
        {"copy, edited once it was renamed over the file", false,
         [&](const auto& f) { EditInPlace(f, sound2); }, 1, WriteError::kOverwritten, sound2,
         "landed"},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const fs::path file = dir.Write("OV3Init.ini", c.before);
        if (c.secondLink) {
            fs::create_hard_link(file, dir.Path() / "OV3Init.bak");
        }
        int meddled = 0;
        std::string lastMeddle;
        const auto observer = [&](std::string_view step, const fs::path&) {
            const bool due =
                c.step != nullptr ? step == c.step : (step == "synced" || step == "in place");
            if (due && meddled < c.times) {
                ++meddled;
                c.meddle(file);
                lastMeddle = fs::exists(file) ? ReadBytes(file) : "";
            }
        };
        const auto failure = ini::RewriteSettingsFile(file, SetGerman, observer);
        if (c.step != nullptr) {
            EXPECT_EQ(meddled, c.times) << "the save never came to " << c.step;
        }
        EXPECT_EQ(failure ? std::optional(failure->code) : std::nullopt, c.failure);
        if (failure && failure->code == WriteError::kOverwritten) {
            EXPECT_EQ(failure->reason, "another program changed the file while it was being saved");
        }
        // A save that gave up leaves the other program's last bytes.
        const std::string expected = c.failure == WriteError::kChanged ? lastMeddle : c.after;
        EXPECT_EQ(fs::exists(file) ? ReadBytes(file) : "", expected);
        EXPECT_FALSE(fs::exists(file) && c.failure == WriteError::kNoKey && c.after.empty())
            << "a file was made where the other program removed it";
    }
}

// A new file is put in place only where there is still none: whatever another program made
// under the name meanwhile (a file, or a link to one it has yet to write) stays, for the save
// to edit. The temporary copy goes all the same.
TEST(SaveRace, ANewFileNeverReplacesOneMadeMeanwhile) {
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> meddle;  // just before the new file lands
    } cases[] = {
        {"nothing made", [](const fs::path&) {}},
        {"a file made", [](const fs::path& file) { std::ofstream(file) << kFile; }},
        {"a link made", [](const fs::path& file) { fs::create_symlink("elsewhere.ini", file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const fs::path file = dir.Path() / "OV3Init.ini";
        std::optional<ino_t> made;
        {
            ini::TemporaryFile temporary(file);
            ASSERT_TRUE(temporary.Valid());
            ASSERT_EQ(::write(temporary.Fd(), "new", 3), 3);
            ASSERT_TRUE(temporary.Close());
            c.meddle(file);
            struct stat info {};
            if (::lstat(file.c_str(), &info) == 0) {
                made = info.st_ino;
            }
            errno = 0;
            const bool renamed = temporary.RenameToNew(file);
            EXPECT_EQ(renamed, !made);
            if (!renamed) {
                EXPECT_EQ(errno, EEXIST);
            }
        }
        struct stat info {};
        ASSERT_EQ(::lstat(file.c_str(), &info), 0);
        if (made) {
            EXPECT_EQ(info.st_ino, *made) << "the other program's file was replaced";
        } else {
            EXPECT_EQ(ReadBytes(file), "new");
        }
        EXPECT_EQ(testing_support::Listing(dir.Path()), std::vector<std::string>{"OV3Init.ini"});
    }
}

// Names planted in the folder where a save would put its temporary copy cannot steer it: the
// copy's name holds 64 random bits, so the save still goes through a copy (a new inode) rather
// than falling back to writing in place.
TEST(SaveRace, PlantedNamesDoNotForceAWriteInPlace) {
    const TempDir dir;
    const fs::path file = dir.Write("OV3Init.ini", kFile);
    const std::string pid = std::to_string(::getpid());
    for (int n = 0; n < 1000; ++n) {
        dir.Write(".OV3Init.ini." + pid + "." + std::to_string(n) + ".tmp", "planted");
    }
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    ASSERT_FALSE(ini::RewriteSettingsFile(file, SetGerman));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place";
    EXPECT_EQ(ReadBytes(file), With(kFile, "Language", "German"));
}

}  // namespace
