#include "ini/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "text/ascii_case.h"

namespace platform::ini {

namespace fs = std::filesystem;

namespace {

// An open file descriptor, closed when it goes.
class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { Close(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return fd_; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    bool Valid() const { return fd_ >= 0; }
    // Closes now; false when the close reports an error (a late write failure on some file
    // systems).
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// A temporary file beside the settings file, removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target) {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100 && !fd_.Valid(); ++attempt) {
            path_ = target.parent_path() /
                    ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                     std::to_string(counter++) + ".tmp");
            // Mode 0666 less the umask, as for any new file; an existing file's bits come later.
            fd_.Reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (!fd_.Valid() && errno != EEXIST) {
                break;
            }
        }
        created_ = fd_.Valid();
    }
    ~TemporaryFile() {
        fd_.Close();
        if (created_ && !renamed_) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Valid() const { return fd_.Valid(); }
    int Fd() const { return fd_.Get(); }
    bool Close() { return fd_.Close(); }

    bool RenameTo(const fs::path& target) {
        renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
        return renamed_;
    }

private:
    fs::path path_;
    UniqueFd fd_{-1};
    bool created_ = false;
    bool renamed_ = false;
};

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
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

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<std::string> ReadAll(int fd) {
    std::string content;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return content;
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

// The file the write changes: the resolved path, or the target of a symbolic link.
std::optional<fs::path> WriteTarget(const fs::path& path) {
    const auto resolved = ResolveIgnoringCase(path);
    if (!resolved) {
        return std::nullopt;
    }
    std::error_code error;
    if (!fs::is_symlink(*resolved, error)) {
        return resolved;
    }
    auto target = fs::canonical(*resolved, error);  // a dangling link is refused
    if (error) {
        return std::nullopt;
    }
    return target;
}

// What is known of the file before it is replaced.
struct Existing {
    bool exists = false;
    struct stat status {};
    std::string content;
};

// Opened without blocking: a pipe in the file's place is refused, not waited on.
std::optional<Existing> Inspect(const fs::path& target) {
    Existing existing;
    UniqueFd fd(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd.Valid()) {
        if (errno == ENOENT) {
            return existing;
        }
        return std::nullopt;
    }
    existing.exists = true;
    if (::fstat(fd.Get(), &existing.status) != 0 || !S_ISREG(existing.status.st_mode)) {
        return std::nullopt;
    }
    // No write bit at all is the read-only attribute: refused whoever we are.
    if ((existing.status.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) {
        return std::nullopt;
    }
    auto content = ReadAll(fd.Get());
    if (!content) {
        return std::nullopt;
    }
    existing.content = std::move(*content);
    return existing;
}

bool Replace(const fs::path& target, const Existing& existing, std::string_view content) {
    TemporaryFile temporary(target);
    if (!temporary.Valid() || !WriteAll(temporary.Fd(), content)) {
        return false;
    }
    if (existing.exists) {
        const struct stat& old = existing.status;
        if (::fchmod(temporary.Fd(), old.st_mode & 07777) != 0) {
            return false;
        }
        // Only root may give the file back to its owner; anyone else writes their own files.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(temporary.Fd(), old.st_uid, old.st_gid);
        }
    }
    if (::fsync(temporary.Fd()) != 0 || !temporary.Close() || !temporary.RenameTo(target)) {
        return false;
    }
    SyncFolder(target.parent_path().empty() ? fs::path(".") : target.parent_path());
    return true;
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

std::optional<std::string> ReadSettingsFile(const fs::path& path) {
    const auto resolved = ResolveIgnoringCase(path);
    if (!resolved) {
        return std::nullopt;
    }
    UniqueFd fd(::open(resolved->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!fd.Valid() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return ReadAll(fd.Get());
}

bool RewriteSettingsFile(const fs::path& path,
                         const std::function<std::string(std::string_view)>& edit) {
    const auto target = WriteTarget(path);
    if (!target) {
        return false;
    }
    const auto existing = Inspect(*target);
    if (!existing) {
        return false;
    }
    const std::string content = edit(existing->content);
    if (existing->exists && content == existing->content) {
        return true;
    }
    return Replace(*target, *existing, content);
}

}  // namespace platform::ini
