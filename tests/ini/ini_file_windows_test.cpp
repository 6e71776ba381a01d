// The settings file's saves on Windows: ReplaceFileW in place of the old file, the file's bytes
// and attributes kept, refusals with their reasons, other programs' changes, UTF-8 paths.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "ini/ini_profile.h"
#include "ini/unique_handle_windows.h"
#include "ini/write_failure_windows.h"
#include "tests/ini/profile_calls.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using ini::WriteError;
using ini_testing::kEnglishFile;
using ini_testing::Read;
using ini_testing::Utf8;
using testing_support::Listing;
using testing_support::ReadBytes;
using testing_support::TempDir;

// What the file system says of a file: its attributes, its identity and when it was written.
struct FileState {
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    BY_HANDLE_FILE_INFORMATION info{};
};

FileState StateOf(const fs::path& file) {
    FileState state;
    state.attributes = ::GetFileAttributesW(file.c_str());
    const ini::UniqueHandle handle(::CreateFileW(
        file.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(handle.Valid() && ::GetFileInformationByHandle(handle.Get(), &state.info));
    return state;
}

bool SameFile(const FileState& a, const FileState& b) {
    return a.info.nFileIndexHigh == b.info.nFileIndexHigh &&
           a.info.nFileIndexLow == b.info.nFileIndexLow;
}

bool SameWriteTime(const FileState& a, const FileState& b) {
    return ::CompareFileTime(&a.info.ftLastWriteTime, &b.info.ftLastWriteTime) == 0;
}

std::optional<WriteError> CodeOf(const std::optional<ini::WriteFailure>& failure) {
    return failure ? std::optional(failure->code) : std::nullopt;
}

std::optional<ini::WriteFailure> SaveGerman(const fs::path& file,
                                            const ini::SaveStepObserver& observer = {}) {
    const auto edit = [](std::optional<std::string_view> content) -> ini::EditResult {
        return ini::WriteIniValue(content.value_or(""), "OV3_INIT", "Language", "German");
    };
    return ini::RewriteSettingsFile(file, edit, observer);
}

// ---- A save of one file, by what the file is --------------------------------------------------

struct SaveCase {
    const char* name;
    std::string before;
    std::size_t padding;  // bytes of comment after it, for a file past the size limit
    DWORD attributes;     // set on the file before the save, or 0
    const char* value;
    std::optional<WriteError> failure;
    const char* reason;  // the failure's words, when it fails
    std::string after;   // empty: the file stays as it was
    bool replaced;       // a new file took the old one's place
};

// Cases print as their names.
void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowsSaveTest : public testing::TestWithParam<SaveCase> {};

// Whatever the outcome, the file keeps its attributes and no temporary file is left beside it.
TEST_P(WindowsSaveTest, ChangesOnlyTheValueOrNothing) {
    const SaveCase& c = GetParam();
    TempDir folder;
    const std::string before = c.before + std::string(c.padding, ';');
    const fs::path file = folder.Write("OV3Init.ini", before);
    if (c.attributes != 0) {
        ASSERT_TRUE(::SetFileAttributesW(file.c_str(), c.attributes));
    }
    const FileState state = StateOf(file);

    const auto failure = ini::WriteProfileValue("OV3_INIT", "Language", c.value, Utf8(file));

    EXPECT_EQ(CodeOf(failure), c.failure);
    EXPECT_EQ(failure ? failure->reason : "", c.reason);
    const FileState after = StateOf(file);
    EXPECT_EQ(after.attributes, state.attributes);
    EXPECT_EQ(!SameFile(after, state), c.replaced);
    if (!c.replaced) {
        EXPECT_TRUE(SameWriteTime(after, state));
    }
    EXPECT_EQ(ReadBytes(file), c.after.empty() ? before : c.after);
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"OV3Init.ini"});
}

const std::string kLfFile = "[OV3_INIT]\nLanguage=English\n;  a comment's  spacing\n\nSound=1\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsSaveTest,
    testing::Values(SaveCase{"CrlfFile", kEnglishFile, 0, 0, "German", std::nullopt, "",
                             "; game\r\n[OV3_INIT]\r\nLanguage=German\r\nSound=1\r\n", true},
                    SaveCase{"LfFile", kLfFile, 0, 0, "German", std::nullopt, "",
                             "[OV3_INIT]\nLanguage=German\n;  a comment's  spacing\n\nSound=1\n",
                             true},
                    // ReplaceFileW gives the new file the old one's attributes.
                    SaveCase{"HiddenAndSystemKept", kEnglishFile, 0,
                             FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, "German", std::nullopt,
                             "", "; game\r\n[OV3_INIT]\r\nLanguage=German\r\nSound=1\r\n", true},
                    SaveCase{"ReadOnlyRefused", kEnglishFile, 0, FILE_ATTRIBUTE_READONLY, "German",
                             WriteError::kReadOnly, "the file is read-only", "", false},
                    SaveCase{"TooLargeRefused", kEnglishFile, ini::kMaxSettingsFileSize, 0,
                             "German", WriteError::kTooLarge,
                             "the file is too large (the limit is 16 MiB)", "", false},
                    SaveCase{"SameValueLeavesTheFileUntouched", kEnglishFile, 0, 0, "English",
                             std::nullopt, "", "", false}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Other programs ------------------------------------------------------------------------

// Another program changes the file after it was read, before the new one takes its place: the
// edit is made again on what the file then holds, so that neither change is lost.
TEST(WindowsSave, AChangeMadeBeforeTheReplaceIsEditedAgain) {
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", kEnglishFile);
    int changes = 0;
    const auto failure = SaveGerman(file, [&](std::string_view step, const fs::path&) {
        if (step == "synced" && changes++ == 0) {
            folder.Write("OV3Init.ini", "; game\r\n[OV3_INIT]\r\nLanguage=English\r\nSound=0\r\n");
        }
    });
    EXPECT_EQ(CodeOf(failure), std::nullopt);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ReadBytes(file), "; game\r\n[OV3_INIT]\r\nLanguage=German\r\nSound=0\r\n");
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"OV3Init.ini"});
}

// Another program writes the file right after the replace: the file read back is not what was
// saved, and the save says so.
TEST(WindowsSave, AChangeMadeAfterTheReplaceFailsTheSaveWithItsReason) {
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", kEnglishFile);
    const std::string theirs = "[OV3_INIT]\r\nLanguage=Italian\r\n";
    const auto failure = SaveGerman(file, [&](std::string_view step, const fs::path& path) {
        if (step == "replaced") {
            EXPECT_EQ(path, file);
            folder.Write("OV3Init.ini", theirs);
        }
    });
    ASSERT_EQ(CodeOf(failure), WriteError::kOverwritten);
    EXPECT_EQ(failure->reason, "another program changed the file while it was being saved");
    EXPECT_EQ(ReadBytes(file), theirs);
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"OV3Init.ini"});
}

// A program that holds the file open without sharing it keeps the save out.
TEST(WindowsSave, AFileAnotherProgramKeepsToItselfIsLeftWithTheReason) {
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", kEnglishFile);
    const ini::UniqueHandle held(::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held.Valid());
    const auto failure = ini::WriteProfileValue("OV3_INIT", "Language", "German", Utf8(file));
    ASSERT_EQ(CodeOf(failure), WriteError::kFailed);
    EXPECT_EQ(failure->reason, "another program is using the file");
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"OV3Init.ini"});
}

// Temporary files that a process killed mid-save left go at the next save; those of a process
// that runs stay.
TEST(WindowsSave, TemporariesOfEndedProcessesGoAndThoseOfRunningOnesStay) {
    TempDir folder;
    const fs::path file = folder.Write("OV3Init.ini", kEnglishFile);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION ended{};
    std::wstring command = L"cmd.exe /c exit";
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                                 nullptr, nullptr, &startup, &ended));
    const ini::UniqueHandle process(ended.hProcess);  // kept open, so its id is not taken again
    ::CloseHandle(ended.hThread);
    ASSERT_EQ(::WaitForSingleObject(process.Get(), INFINITE), WAIT_OBJECT_0);
    const std::string stale =
        ".OV3Init.ini." + std::to_string(ended.dwProcessId) + ".0123456789abcdef.tmp";
    const std::string running =
        ".OV3Init.ini." + std::to_string(::GetCurrentProcessId()) + ".fedcba9876543210.tmp";
    folder.Write(stale, "left");
    folder.Write(running, "busy");

    EXPECT_EQ(CodeOf(SaveGerman(file)), std::nullopt);
    EXPECT_EQ(Listing(folder.Path()), (std::vector<std::string>{running, "OV3Init.ini"}));
}

// ---- Paths -----------------------------------------------------------------------------------

// The profile functions take paths as UTF-8, whatever the ANSI code page.
TEST(WindowsSave, APathInUtf8NamesTheFolderOfThatName) {
    TempDir folder;
    const fs::path bin = folder.Path() / fs::path(L"Donn\u00e9es \u30b2\u30fc\u30e0") / "bin";
    fs::create_directories(bin);
    const fs::path file = bin / "OV3Init.ini";
    {
        const ini::UniqueHandle made(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr,
                                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(made.Valid() &&
                    ::WriteFile(made.Get(), kEnglishFile.data(),
                                static_cast<DWORD>(kEnglishFile.size()), &written, nullptr));
    }
    EXPECT_EQ(Read(file), "English");
    EXPECT_EQ(ini::WriteProfileValue("OV3_INIT", "Language", "German", Utf8(file)), std::nullopt);
    EXPECT_EQ(Read(file), "German");
    EXPECT_EQ(Listing(bin), std::vector<std::string>{"OV3Init.ini"});
}

// ---- Reasons ---------------------------------------------------------------------------------

// The system's errors that a disk or another program can cause, in the words a person reads.
TEST(WindowsWriteFailure, SaysWhyInPlainWords) {
    const struct {
        DWORD error;
        const char* refused;
        WriteError code;
        const char* reason;
    } cases[] = {
        {ERROR_ACCESS_DENIED, "file", WriteError::kNoPermission,
         "you do not have permission to change the file"},
        {ERROR_ACCESS_DENIED, "folder", WriteError::kNoPermission,
         "you do not have permission to change the folder"},
        {ERROR_SHARING_VIOLATION, "file", WriteError::kFailed, "another program is using the file"},
        {ERROR_LOCK_VIOLATION, "file", WriteError::kFailed, "another program is using the file"},
        {ERROR_DISK_FULL, "file", WriteError::kDiskFull, "the disk is full"},
        {ERROR_HANDLE_DISK_FULL, "file", WriteError::kDiskFull, "the disk is full"},
        {ERROR_WRITE_PROTECT, "file", WriteError::kReadOnlyDisk,
         "the disk holding the file is read-only"},
        {ERROR_PATH_NOT_FOUND, "file", WriteError::kNoFolder,
         "the folder of the file does not exist"},
    };
    for (const auto& c : cases) {
        const ini::WriteFailure failure = ini::FailureFromWin32Error(c.error, c.refused);
        EXPECT_EQ(failure.code, c.code) << c.error;
        EXPECT_EQ(failure.reason, c.reason) << c.error;
    }
    // Any other error in the system's own words.
    const ini::WriteFailure other = ini::FailureFromWin32Error(ERROR_CRC);
    EXPECT_EQ(other.code, WriteError::kFailed);
    EXPECT_TRUE(other.reason.starts_with("the system could not write the file (")) << other.reason;
    EXPECT_GT(other.reason.size(),
              std::string_view("the system could not write the file ()").size());
}

}  // namespace
