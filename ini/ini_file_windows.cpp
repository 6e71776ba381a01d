#include "ini/ini_file.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <variant>

#include "ini/temporary_file_windows.h"
#include "ini/unique_handle_windows.h"
#include "ini/write_failure_windows.h"

namespace ini {

namespace fs = std::filesystem;

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;


std::uint64_t SizeOf(const BY_HANDLE_FILE_INFORMATION& info) {
    return (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

// The whole content of file from its first byte, whose size was measured as expected, or an
// error code: ERROR_FILE_TOO_LARGE past maxSize. The bytes go straight into the text, with room
// for the expected size and one byte more, so that the end shows in one more call; the room
// doubles only if the file grew after it was measured.
DWORD ReadAll(HANDLE file, std::string& content, std::uint64_t expected,
              std::size_t maxSize = kMaxSettingsFileSize) {
    const std::size_t limit = maxSize + 1;
    std::size_t filled = 0;
    content.assign(static_cast<std::size_t>(std::min<std::uint64_t>(expected, maxSize)) + 1, '\0');
    for (;;) {
        if (filled == content.size()) {
            content.resize(std::min(content.size() * 2, limit));
        }
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(filled);
        at.OffsetHigh = static_cast<DWORD>(std::uint64_t{filled} >> 32);
        DWORD got = 0;
        if (!::ReadFile(file, content.data() + filled, static_cast<DWORD>(content.size() - filled),
                        &got, &at)) {
            const DWORD error = ::GetLastError();
            content.resize(filled);
            return error == ERROR_HANDLE_EOF ? ERROR_SUCCESS : error;
        }
        if (got == 0) {
            content.resize(filled);
            return ERROR_SUCCESS;
        }
        filled += got;
        if (filled > maxSize) {
            content.resize(maxSize);
            return ERROR_FILE_TOO_LARGE;  // it grew past the limit after it was measured
        }
    }
}

// Gives the file open at file the attributes of the old file that describe it rather than its
// state: hidden, system, archive, not indexed. ReplaceFileW gives them too; Wine's does not.
bool GiveAttributes(HANDLE file, DWORD attributes) {
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO basic{};  // times of 0 stay as they are
    basic.FileAttributes = (attributes & kKept) != 0 ? attributes & kKept : FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != 0;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD done = 0;
        if (!::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) ||
            done == 0) {
            return false;
        }
        bytes.remove_prefix(done);
    }
    return true;
}

UniqueHandle OpenToRead(const fs::path& path) {
    return UniqueHandle(::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The file before it changes, open for reading and writing, its identity and its content.
struct Existing {
    bool exists = false;
    fs::path path;
    UniqueHandle handle;
    BY_HANDLE_FILE_INFORMATION info{};
    std::string content;
};

// Opens and reads the file, sharing it with every other program as Notepad would. A folder, a
// device, the read-only attribute and a file past the size limit are refused; a missing file is
// no failure: it is to be made.
std::optional<WriteFailure> Inspect(const fs::path& resolved, Existing& existing) {
    existing.path = resolved;
    const DWORD attributes = ::GetFileAttributesW(resolved.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? std::nullopt
                                             : std::optional(FailureFromWin32Error(error));
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Failure(WriteError::kNotAFile);
    }
    existing.exists = true;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return Failure(WriteError::kReadOnly);
    }
    existing.handle.Reset(::CreateFileW(resolved.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!existing.handle.Valid()) {
        const DWORD error = ::GetLastError();
        existing.exists = error != ERROR_FILE_NOT_FOUND;  // removed since: to be made again
        return existing.exists ? std::optional(FailureFromWin32Error(error)) : std::nullopt;
    }
    if (::GetFileType(existing.handle.Get()) != FILE_TYPE_DISK) {
        return Failure(WriteError::kNotAFile);
    }
    if (!::GetFileInformationByHandle(existing.handle.Get(), &existing.info)) {
        return FailureFromWin32Error(::GetLastError());
    }
    if (SizeOf(existing.info) > kMaxSettingsFileSize) {
        return Failure(WriteError::kTooLarge);
    }
    if (const DWORD error =
            ReadAll(existing.handle.Get(), existing.content, SizeOf(existing.info))) {
        return FailureFromWin32Error(error);
    }
    return std::nullopt;
}

// Whether the file is still as it was read: the same bytes, in the same file under its name (or
// still no file). Checked just before the copy takes its place, so that an edit another program
// made since the read is neither overwritten nor lost.
bool Unchanged(const Existing& existing) {
    if (!existing.exists) {
        return ::GetFileAttributesW(existing.path.c_str()) == INVALID_FILE_ATTRIBUTES &&
               ::GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    std::string now;
    if (ReadAll(existing.handle.Get(), now, existing.content.size()) != ERROR_SUCCESS ||
        now != existing.content) {
        return false;
    }
    const UniqueHandle named(::CreateFileW(existing.path.c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    return named.Valid() && ::GetFileInformationByHandle(named.Get(), &info) &&
           SameFile(info, existing.info);
}

// Whether the file now holds content, read back through its name.
bool Holds(const fs::path& path, std::string_view content) {
    const UniqueHandle file = OpenToRead(path);
    std::string now;
    return file.Valid() && ReadAll(file.Get(), now, content.size()) == ERROR_SUCCESS &&
           now == content;
}

// How the save ended: written, failed with an error code (nothing changed), or not tried because
// another program changed the file since it was read.
struct Outcome {
    DWORD error = ERROR_SUCCESS;
    bool changed = false;
    const char* refused = "file";  // what an error refers to
};

// Writes content to a temporary file beside the file, flushes it to disk and puts it in the
// file's place in one step: ReplaceFileW over the old file, which keeps its attributes, security
// descriptor and streams, or a move where there was no file. No temporary file is left.
Outcome ReplaceThroughCopy(Existing& existing, std::string_view content,
                           const SaveStepObserver& observer) {
    const auto step = [&](std::string_view name, const fs::path& path) {
        if (observer) {
            observer(name, path);
        }
    };
    TemporaryFile temporary(existing.path);
    if (!temporary.Valid()) {
        return {temporary.Error(), false, "folder"};
    }
    step("created", temporary.Path());
    if (!WriteAll(temporary.Handle(), content)) {
        return {::GetLastError()};
    }
    step("written", temporary.Path());
    if (existing.exists && !GiveAttributes(temporary.Handle(), existing.info.dwFileAttributes)) {
        return {::GetLastError()};
    }
    if (!::FlushFileBuffers(temporary.Handle()) || !temporary.Close()) {
        return {::GetLastError()};
    }
    step("synced", temporary.Path());
    if (!Unchanged(existing)) {
        return {ERROR_SUCCESS, true};
    }
    // The replace opens the old file for deletion: this handle on it goes first.
    existing.handle.Close();
    if (!(existing.exists ? temporary.ReplaceOver(existing.path)
                          : temporary.MoveToNew(existing.path))) {
        const DWORD error = ::GetLastError();
        // A new file only where there still is none: one made meanwhile is edited instead.
        return {error, !existing.exists && error == ERROR_ALREADY_EXISTS,
                existing.exists ? "file" : "folder"};
    }
    step("replaced", existing.path);
    return {};
}

// Reads, edits and writes; when another program changed the file in between, the edit is made
// again on what it now holds, a few times at most. The file is read back once written.
std::optional<WriteFailure> Rewrite(const fs::path& path, const Edit& edit,
                                    const SaveStepObserver& observer) {
    const auto resolved = ResolveIgnoringCase(path);
    if (!resolved) {
        return Failure(WriteError::kNoFolder);
    }
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Existing existing;
        if (auto failure = Inspect(*resolved, existing)) {
            return failure;
        }
        RemoveStaleTemporaries(existing.path);
        EditResult edited = edit(existing.exists ? std::optional<std::string_view>(existing.content)
                                                 : std::nullopt);
        if (auto* refused = std::get_if<WriteFailure>(&edited)) {
            return std::move(*refused);
        }
        const std::string& content = std::get<std::string>(edited);
        if (existing.exists && content == existing.content) {
            return std::nullopt;
        }
        if (content.size() > kMaxSettingsFileSize) {
            return Failure(WriteError::kTooLarge);
        }
        const Outcome outcome = ReplaceThroughCopy(existing, content, observer);
        if (outcome.changed) {
            continue;
        }
        if (outcome.error != ERROR_SUCCESS) {
            return FailureFromWin32Error(outcome.error, outcome.refused);
        }
        if (!Holds(existing.path, content)) {
            return Failure(WriteError::kOverwritten);
        }
        return std::nullopt;
    }
    return Failure(WriteError::kChanged);
}

}  // namespace

std::optional<fs::path> ResolveIgnoringCase(const fs::path& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    // The file system itself matches names without regard to case. A file that is there is
    // named as it is spelled in its folder, so that a save through a copy keeps that spelling.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return std::nullopt;
    }
    const std::wstring name = path.filename().wstring();
    WIN32_FIND_DATAW found{};
    const HANDLE search = name.find_first_of(L"*?") == std::wstring::npos
                              ? ::FindFirstFileW(path.c_str(), &found)
                              : INVALID_HANDLE_VALUE;
    if (search == INVALID_HANDLE_VALUE) {
        return path;
    }
    ::FindClose(search);
    return path.parent_path() / found.cFileName;
}

std::optional<std::string> ReadSettingsFile(const fs::path& path, std::size_t maxSize) try {
    const auto resolved = ResolveIgnoringCase(path);
    if (!resolved) {
        return std::nullopt;
    }
    const UniqueHandle file = OpenToRead(*resolved);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.Valid() || ::GetFileType(file.Get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.Get(), &info) || SizeOf(info) > maxSize) {
        return std::nullopt;
    }
    std::string content;
    if (ReadAll(file.Get(), content, SizeOf(info), maxSize) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return content;
} catch (const std::bad_alloc&) {
    return std::nullopt;
}

std::optional<WriteFailure> RewriteSettingsFile(const fs::path& path, const Edit& edit,
                                                const SaveStepObserver& observer) {
    try {
        return Rewrite(path, edit, observer);
    } catch (const std::bad_alloc&) {
        return Failure(WriteError::kNoMemory);
    }
}

}  // namespace ini
