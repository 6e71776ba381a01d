#include "ini/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ini/file_identity_linux.h"
#include "ini/ini_document.h"
#include "ini/temporary_file_linux.h"
#include "ini/unique_fd_linux.h"
#include "ini/write_failure_linux.h"
#include "text/ascii_case.h"

namespace ini {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

fs::path FolderOf(const fs::path& target) {
    return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

// The name of the entry of folder that matches name without regard to case, if any.
std::optional<std::string> FindIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
    std::optional<std::string> found;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string entry = entries->path().filename().string();
        if (text::EqualIgnoringAsciiCase(entry, name) && (!found || entry < *found)) {
            found = entry;
        }
    }
    return found;
}

// Writes bytes at offset; written counts what reached the file, also when it fails half-way.
bool WriteAt(int fd, std::string_view bytes, off_t offset, std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        const ssize_t done = ::pwrite(fd, bytes.data() + written, bytes.size() - written,
                                      offset + static_cast<off_t>(written));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            if (done == 0) {
                errno = EIO;
            }
            return false;
        }
        written += static_cast<std::size_t>(done);
    }
    return true;
}

// The whole content of fd from its first byte, whose size was measured as expected, or an error
// number: EFBIG past maxSize. The bytes go straight into the text, with room for the expected
// size and one byte more, so that the end shows in one more call; the room doubles only if the
// file grew after it was measured. A buffer between, on the stack, would have the window's thread
// touch that much more of its stack, which a thread keeps for as long as it runs.
int ReadAll(int fd, std::string& content, off_t expected,
            std::size_t maxSize = kMaxSettingsFileSize) {
    const std::size_t limit = maxSize + 1;
    std::size_t filled = 0;
    content.assign(std::min(static_cast<std::size_t>(std::max<off_t>(expected, 0)), maxSize) + 1,
                   '\0');
    for (;;) {
        if (filled == content.size()) {
            content.resize(std::min(content.size() * 2, limit));
        }
        const ssize_t got = ::pread(fd, content.data() + filled, content.size() - filled,
                                    static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            const int error = got < 0 ? errno : 0;
            content.resize(filled);
            return error;
        }
        filled += static_cast<std::size_t>(got);
        if (filled > maxSize) {
            content.resize(maxSize);
            return EFBIG;  // it grew past the limit after it was measured
        }
    }
}

// Flushes the folder so that the rename itself survives a crash; a folder that cannot be opened
// or flushed changes nothing about the outcome, the file is already whole.
void SyncFolder(const fs::path& folder) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid()) {
        ::fsync(fd.Get());
    }
}

uid_t OwnerOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_uid : static_cast<uid_t>(-1);
}

// The file before it changes, open for reading and writing, and the path that names it once
// symbolic links are followed: the temporary copy goes beside that, and the links stay links.
struct Existing {
    bool exists = false;
    fs::path path;
    UniqueFd fd;
    struct stat status {};
    std::string content;
};

// Where the open file lies, as the kernel found it; nothing when it was removed meanwhile.
std::optional<fs::path> PathOfOpenFile(int fd) {
    std::error_code error;
    const fs::path named = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    if (error || named.string().ends_with(" (deleted)")) {
        return std::nullopt;
    }
    return named;
}

// Why a file the user may not open for writing is refused: no write bit at all is the
// read-only attribute, refused whoever we are; otherwise the system's reason.
std::optional<WriteFailure> Refusal(const struct stat& status, int openError) {
    if (!S_ISREG(status.st_mode)) {
        return Failure(WriteError::kNotAFile);
    }
    if ((status.st_mode & 0222) == 0) {
        return Failure(WriteError::kReadOnly);
    }
    if (openError != 0) {
        return FailureFromErrno(openError, status.st_uid);
    }
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxSettingsFileSize) {
        return Failure(WriteError::kTooLarge);
    }
    return std::nullopt;
}

// Opens the file the way any program would, through its symbolic links, so that the kernel's
// rules on following them apply (fs.protected_symlinks: no one follows another user's link in
// a sticky folder). A pipe or device is refused before it is opened, and the open does not
// block. A missing file is no failure: it is to be made.
std::optional<WriteFailure> Inspect(const fs::path& resolved, Existing& existing) {
    struct stat& status = existing.status;
    if (::stat(resolved.c_str(), &status) != 0) {
        const int error = errno;
        struct stat link {};
        if (::lstat(resolved.c_str(), &link) != 0) {
            existing.path = resolved;
            return std::nullopt;  // nothing there yet
        }
        // A dangling link, or one the kernel will not follow for this user.
        return error == ENOENT ? Failure(WriteError::kNotAFile)
                               : FailureFromErrno(error, link.st_uid);
    }
    if (!S_ISREG(status.st_mode)) {
        return Failure(WriteError::kNotAFile);
    }
    existing.fd.Reset(::open(resolved.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    const int error = existing.fd.Valid() ? 0 : errno;
    if (error == ENOENT) {
        existing.path = resolved;
        return std::nullopt;  // removed since: to be made again
    }
    if (existing.fd.Valid() && ::fstat(existing.fd.Get(), &status) != 0) {
        return FailureFromErrno(errno, static_cast<uid_t>(-1));
    }
    existing.exists = true;
    if (auto refused = Refusal(status, error)) {
        return refused;
    }
    const auto path = PathOfOpenFile(existing.fd.Get());
    existing.path = path ? *path : resolved;
    if (const int readError = ReadAll(existing.fd.Get(), existing.content, status.st_size)) {
        return FailureFromErrno(readError, status.st_uid);
    }
    return std::nullopt;
}

// Whether the file is still as it was read: the same bytes, and for a save through a copy the
// same file under its name. Checked just before the change lands, so that an edit another
// program made since the read is neither overwritten nor lost.
bool Unchanged(const Existing& existing, bool sameName) {
    if (!existing.exists) {
        struct stat ignored {};
        return ::lstat(existing.path.c_str(), &ignored) != 0 && errno == ENOENT;
    }
    std::string now;
    if (ReadAll(existing.fd.Get(), now, static_cast<off_t>(existing.content.size())) != 0 ||
        now != existing.content) {
        return false;
    }
    struct stat named {};
    return !sameName ||
           (::stat(existing.path.c_str(), &named) == 0 && named.st_dev == existing.status.st_dev &&
            named.st_ino == existing.status.st_ino);
}

mode_t NewFileMode() {
    // The umask can only be read by setting it; the program's files are written from one thread.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// How a way of writing the new bytes ended: written, failed with an error number (nothing
// changed), or not tried because another program changed the file since it was read.
struct Outcome {
    int error = 0;
    bool changed = false;
};

// Writes content to a temporary file beside the file, gives it what makes the old file what it
// is (or the mode of a new file), and renames it over the file. No temporary file is left.
Outcome ReplaceThroughCopy(const Existing& existing, std::string_view content,
                           const SaveStepObserver& observer) {
    const auto step = [&](std::string_view name, const TemporaryFile& temporary) {
        if (observer) {
            observer(name, temporary.Path());
        }
    };
    TemporaryFile temporary(existing.path);
    if (!temporary.Valid()) {
        return {temporary.Error()};
    }
    step("created", temporary);
    std::size_t written = 0;
    if (!WriteAt(temporary.Fd(), content, 0, written)) {
        return {errno};
    }
    step("written", temporary);
    const bool kept = existing.exists
                          ? KeepIdentity(existing.fd.Get(), existing.status, temporary.Fd())
                          : ::fchmod(temporary.Fd(), NewFileMode()) == 0;
    if (!kept) {
        return {EPERM};
    }
    step("identity kept", temporary);
    if (::fsync(temporary.Fd()) != 0 || !temporary.Close()) {
        return {errno};
    }
    step("synced", temporary);
    if (!Unchanged(existing, true)) {
        return {0, true};
    }
    if (observer) {
        observer("checked", existing.path);
    }
    // A new file only where there still is none: one made meanwhile is edited instead.
    if (!(existing.exists ? temporary.RenameTo(existing.path)
                          : temporary.RenameToNew(existing.path))) {
        return {errno, errno == EEXIST};
    }
    SyncFolder(FolderOf(existing.path));
    return {};
}

// Puts the old bytes back after a write in place failed half-way, so the file is as it was.
void Restore(const Existing& existing, std::size_t written) {
    const int fd = existing.fd.Get();
    const std::string_view old = existing.content;
    std::size_t ignored = 0;
    WriteAt(fd, old.substr(0, std::min(written, old.size())), 0, ignored);
    struct stat now {};
    if (::fstat(fd, &now) == 0 && static_cast<std::size_t>(now.st_size) != old.size()) {
        ::ftruncate(fd, static_cast<off_t>(old.size()));
    }
    ::fsync(fd);
}

// Blanks in the file's own encoding: a line of them, or trailing them on a value, reads as
// nothing at all.
std::string Blanks(std::string_view old, std::size_t count) {
    const Encoding encoding = EncodingOf(old);
    if (encoding != Encoding::kUtf16Le && encoding != Encoding::kUtf16Be) {
        return std::string(count, ' ');
    }
    std::string blanks;
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        blanks += encoding == Encoding::kUtf16Le ? std::string_view(" \0", 2)
                                                 : std::string_view("\0 ", 2);
    }
    return blanks.append(count % 2, ' ');
}

// Rewrites the file itself, keeping its inode and with it every link, owner, mode and
// attribute. The whole new content goes in from the first byte with one write, so that a write
// racing another program's leaves one program's text or the other's, never the two spliced: a
// shorter text is followed by blanks over what it no longer covers, then cut there, so that a
// crash between the write and the cut leaves blanks at the end rather than a copy of the old
// last bytes.
Outcome WriteInPlace(const Existing& existing, std::string_view content,
                     const SaveStepObserver& observer) {
    const int fd = existing.fd.Get();
    const std::string_view old = existing.content;
    // Room for the growth first, so that a full disk refuses before anything changes.
    if (content.size() > old.size() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(old.size()),
                    static_cast<off_t>(content.size() - old.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return {errno};
    }
    std::string bytes(content);
    if (content.size() < old.size()) {
        bytes += Blanks(old, old.size() - content.size());
    }
    if (observer) {
        observer("in place", existing.path);
    }
    if (!Unchanged(existing, false)) {
        return {0, true};
    }
    if (observer) {
        observer("checked", existing.path);
    }
    std::size_t written = 0;
    bool done = WriteAt(fd, bytes, 0, written);
    // Cut also where the text grew: another program may have made the file longer still.
    if (done) {
        done = ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
    }
    // A write by a user without the right to keep them clears setuid, and setgid on group
    // executables; the owner may set them again. What the system forbids this user stays off.
    struct stat now {};
    if (done && ::fstat(fd, &now) == 0 && now.st_mode != existing.status.st_mode) {
        [[maybe_unused]] const int ignored = ::fchmod(fd, existing.status.st_mode & 07777);
    }
    if (done) {
        done = ::fsync(fd) == 0;
    }
    if (!done) {
        const int error = errno;
        Restore(existing, written);
        return {error};
    }
    return {};
}

// Whether the file holds content once the save has written it: another program that wrote it
// after the save's last look, or while the save wrote, has left something else.
bool Holds(const fs::path& path, std::string_view content) {
    const std::optional<std::string> now = ReadSettingsFile(path);
    return now && *now == content;
}

// Writes content the way the file calls for: in place where a copy would not be the same file
// to its users, through a copy otherwise, and in place after all where the copy cannot be made.
// A save that landed is read back: it counts only when the file holds what it wrote.
std::optional<WriteFailure> Commit(const Existing& existing, std::string_view content,
                                   const SaveStepObserver& observer, bool& changed) {
    // A rename would split the hard links: the other names would keep the old text.
    Outcome outcome = existing.exists && existing.status.st_nlink > 1
                          ? WriteInPlace(existing, content, observer)
                          : ReplaceThroughCopy(existing, content, observer);
    if (outcome.error != 0 && !outcome.changed && existing.exists &&
        existing.status.st_nlink <= 1) {
        outcome = WriteInPlace(existing, content, observer);
    }
    changed = outcome.changed;
    if (changed) {
        return std::nullopt;
    }
    if (outcome.error == 0) {
        if (observer) {
            observer("landed", existing.path);
        }
        if (!Holds(existing.path, content)) {
            return Failure(WriteError::kOverwritten);
        }
        return std::nullopt;
    }
    if (existing.exists) {
        return FailureFromErrno(outcome.error, existing.status.st_uid);
    }
    return FailureFromErrno(outcome.error, OwnerOf(FolderOf(existing.path)), "folder");
}

// Reads, edits and writes; when another program changed the file in between, the edit is made
// again on what it now holds, a few times at most.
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
        bool changed = false;
        if (auto failure = Commit(existing, content, observer, changed); failure || !changed) {
            return failure;
        }
    }
    return Failure(WriteError::kChanged);
}

}  // namespace

std::optional<fs::path> ResolveIgnoringCase(const fs::path& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    if (Exists(path)) {
        return path;
    }
    const fs::path relative = path.relative_path();  // one object: its iterators must agree
    std::vector<fs::path> parts(relative.begin(), relative.end());
    while (!parts.empty() && parts.back().empty()) {
        parts.pop_back();  // a trailing separator
    }
    fs::path resolved = path.root_path();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string name = parts[i].string();
        const bool last = i + 1 == parts.size();
        if (name.empty() || Exists(resolved / name)) {
            resolved /= name;
        } else if (auto found = FindIgnoringCase(resolved, name)) {
            resolved /= *found;
        } else if (last) {
            resolved /= name;
        } else {
            return std::nullopt;
        }
    }
    return resolved;
}

std::optional<std::string> ReadSettingsFile(const fs::path& path, std::size_t maxSize) try {
    const auto resolved = ResolveIgnoringCase(path);
    if (!resolved) {
        return std::nullopt;
    }
    UniqueFd fd(::open(resolved->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!fd.Valid() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > maxSize) {
        return std::nullopt;
    }
    std::string content;
    if (ReadAll(fd.Get(), content, status.st_size, maxSize) != 0) {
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
