#include "ini/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "ini/file_identity.h"
#include "ini/temporary_file.h"
#include "ini/unique_fd.h"
#include "text/ascii_case.h"

namespace platform::ini {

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
        if (EqualIgnoringAsciiCase(entry, name) && (!found || entry < *found)) {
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

// The whole content of fd, whose size was measured as expected, or an error number: EFBIG past
// the size limit. Room for the expected size is taken at once, so a large file does not pass
// through twice its size while the text grows.
int ReadAll(int fd, std::string& content, off_t expected,
            std::size_t maxSize = kMaxSettingsFileSize) {
    content.clear();
    content.reserve(std::min(static_cast<std::size_t>(std::max<off_t>(expected, 0)), maxSize));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return errno;
        }
        if (got == 0) {
            return 0;
        }
        if (content.size() + static_cast<std::size_t>(got) > maxSize) {
            return EFBIG;  // it grew past the limit after it was measured
        }
        content.append(chunk, static_cast<std::size_t>(got));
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

// The file the write changes: the resolved path, or the target of a symbolic link.
std::optional<fs::path> WriteTarget(const fs::path& path, std::optional<WriteFailure>& failure) {
    const auto resolved = ResolveIgnoringCase(path);
    if (!resolved) {
        failure = Failure(WriteError::kNoFolder);
        return std::nullopt;
    }
    std::error_code error;
    if (!fs::is_symlink(*resolved, error)) {
        return resolved;
    }
    auto target = fs::canonical(*resolved, error);  // a dangling link is refused
    if (error) {
        failure = Failure(WriteError::kNotAFile);
        return std::nullopt;
    }
    return target;
}

// The file before it changes, open for reading and writing.
struct Existing {
    bool exists = false;
    UniqueFd fd;
    struct stat status {};
    std::string content;
};

// Opened without blocking: a pipe in the file's place is refused, not waited on.
std::optional<WriteFailure> Inspect(const fs::path& target, Existing& existing) {
    existing.fd.Reset(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    const int error = errno;
    struct stat& status = existing.status;
    if (!existing.fd.Valid()) {
        if (error == ENOENT) {
            return std::nullopt;
        }
        if (::lstat(target.c_str(), &status) != 0) {
            return FailureFromErrno(error, static_cast<uid_t>(-1));
        }
    } else if (::fstat(existing.fd.Get(), &status) != 0) {
        return FailureFromErrno(errno, static_cast<uid_t>(-1));
    }
    existing.exists = true;
    if (!S_ISREG(status.st_mode)) {
        return Failure(WriteError::kNotAFile);
    }
    // No write bit at all is the read-only attribute: refused whoever we are.
    if ((status.st_mode & 0222) == 0) {
        return Failure(WriteError::kReadOnly);
    }
    if (!existing.fd.Valid()) {
        return FailureFromErrno(error, status.st_uid);
    }
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxSettingsFileSize) {
        return Failure(WriteError::kTooLarge);
    }
    if (const int readError = ReadAll(existing.fd.Get(), existing.content, status.st_size)) {
        return FailureFromErrno(readError, status.st_uid);
    }
    return std::nullopt;
}

mode_t NewFileMode() {
    // The umask can only be read by setting it; the program's files are written from one thread.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes content to a temporary file beside target, gives it what makes the old file what it is
// (or the mode of a new file), and renames it over target. An error number when any of it fails,
// with no temporary file left.
int ReplaceThroughCopy(const fs::path& target, const Existing& existing, std::string_view content,
                       const SaveStepObserver& observer) {
    const auto step = [&](std::string_view name, const TemporaryFile& temporary) {
        if (observer) {
            observer(name, temporary.Path());
        }
    };
    TemporaryFile temporary(target);
    if (!temporary.Valid()) {
        return temporary.Error();
    }
    step("created", temporary);
    std::size_t written = 0;
    if (!WriteAt(temporary.Fd(), content, 0, written)) {
        return errno;
    }
    step("written", temporary);
    const bool kept = existing.exists
                          ? KeepIdentity(existing.fd.Get(), existing.status, temporary.Fd())
                          : ::fchmod(temporary.Fd(), NewFileMode()) == 0;
    if (!kept) {
        return EPERM;
    }
    step("identity kept", temporary);
    if (::fsync(temporary.Fd()) != 0 || !temporary.Close()) {
        return errno;
    }
    step("synced", temporary);
    if (!temporary.RenameTo(target)) {
        return errno;
    }
    SyncFolder(FolderOf(target));
    return 0;
}

// Puts the old bytes back after a write in place failed half-way, so the file is as it was.
void Restore(const Existing& existing, std::size_t first, std::size_t written) {
    const int fd = existing.fd.Get();
    const std::string_view old = existing.content;
    std::size_t ignored = 0;
    WriteAt(fd, old.substr(first, std::min(written, old.size() - first)), static_cast<off_t>(first),
            ignored);
    struct stat now {};
    if (::fstat(fd, &now) == 0 && static_cast<std::size_t>(now.st_size) != old.size()) {
        ::ftruncate(fd, static_cast<off_t>(old.size()));
    }
    ::fsync(fd);
}

// Rewrites the file itself from the first byte that changes, keeping its inode and with it
// every link, owner, mode and attribute.
std::optional<WriteFailure> WriteInPlace(const Existing& existing, std::string_view content) {
    const int fd = existing.fd.Get();
    const std::string_view old = existing.content;
    const std::size_t first = static_cast<std::size_t>(
        std::mismatch(old.begin(), old.end(), content.begin(), content.end()).first - old.begin());
    // Room for the growth first, so that a full disk refuses before anything changes.
    if (content.size() > old.size() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(old.size()),
                    static_cast<off_t>(content.size() - old.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return FailureFromErrno(errno, existing.status.st_uid);
    }
    std::size_t written = 0;
    bool done = WriteAt(fd, content.substr(first), static_cast<off_t>(first), written);
    if (done && content.size() < old.size()) {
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
        Restore(existing, first, written);
        return FailureFromErrno(error, existing.status.st_uid);
    }
    return std::nullopt;
}

std::optional<WriteFailure> Rewrite(const fs::path& path,
                                    const std::function<std::string(std::string_view)>& edit,
                                    const SaveStepObserver& observer) {
    std::optional<WriteFailure> failure;
    const auto target = WriteTarget(path, failure);
    if (!target) {
        return failure;
    }
    RemoveStaleTemporaries(*target);
    Existing existing;
    if ((failure = Inspect(*target, existing))) {
        return failure;
    }
    const std::string content = edit(existing.content);
    if (existing.exists && content == existing.content) {
        return std::nullopt;
    }
    if (content.size() > kMaxSettingsFileSize) {
        return Failure(WriteError::kTooLarge);
    }
    // A rename would split the hard links: the other names would keep the old text.
    if (existing.exists && existing.status.st_nlink > 1) {
        return WriteInPlace(existing, content);
    }
    const int error = ReplaceThroughCopy(*target, existing, content, observer);
    if (error == 0) {
        return std::nullopt;
    }
    if (existing.exists) {
        return WriteInPlace(existing, content);
    }
    return FailureFromErrno(error, OwnerOf(FolderOf(*target)), "folder");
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

std::optional<WriteFailure> RewriteSettingsFile(
    const fs::path& path, const std::function<std::string(std::string_view)>& edit,
    const SaveStepObserver& observer) {
    try {
        return Rewrite(path, edit, observer);
    } catch (const std::bad_alloc&) {
        return Failure(WriteError::kNoMemory);
    }
}

}  // namespace platform::ini
