#include "locate/folder_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "text/ascii_case.h"

namespace fs = std::filesystem;

namespace locate {
namespace {

// Closes the descriptor it holds.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// What an entry is, symbolic links followed; asked of the file system only when the folder's
// listing does not say.
struct EntryKind {
    int folderFd;
    const char* name;
    unsigned char type;

    mode_t Mode() const {
        if (type == DT_DIR) {
            return S_IFDIR;
        }
        if (type == DT_REG) {
            return S_IFREG;
        }
        struct stat info {};
        return ::fstatat(folderFd, name, &info, 0) == 0 ? info.st_mode & S_IFMT : 0;
    }
};

// The entries of folder (but . and ..) for which keep(name, kind) holds, in byte order. The
// folder is listed with getdents64 straight away: the search lists some thousand small folders,
// and each call less counts.
template <typename Keep>
std::vector<fs::path> Entries(const fs::path& folder, Keep keep) {
    std::vector<std::string> names;
    const FileDescriptor fd(
        folder.is_absolute() ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
    if (fd.Get() < 0) {
        return {};
    }
    alignas(dirent64) char buffer[16 * 1024];
    for (;;) {
        const ssize_t filled = ::getdents64(fd.Get(), buffer, sizeof buffer);
        if (filled <= 0) {
            break;
        }
        for (ssize_t at = 0; at < filled;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const std::string_view name(entry->d_name);
            if (name != "." && name != ".." &&
                keep(name, EntryKind{fd.Get(), entry->d_name, entry->d_type})) {
                names.emplace_back(name);
            }
        }
    }
    std::ranges::sort(names);
    std::vector<fs::path> found;
    found.reserve(names.size());
    for (const std::string& name : names) {
        found.push_back(folder / name);
    }
    return found;
}

}  // namespace

std::optional<FolderId> FolderIdOf(const fs::path& path) {
    struct stat info {};
    if (!path.is_absolute() || ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    return FolderId{info.st_dev, info.st_ino};
}

std::vector<fs::path> ChildFolders(const fs::path& folder) {
    return Entries(folder,
                   [](std::string_view, const EntryKind& kind) { return kind.Mode() == S_IFDIR; });
}

std::vector<fs::path> ChildFoldersNamed(const fs::path& folder, std::string_view name) {
    return Entries(folder, [name](std::string_view entry, const EntryKind& kind) {
        return platform::EqualIgnoringAsciiCase(entry, name) && kind.Mode() == S_IFDIR;
    });
}

std::vector<fs::path> FilesEndingWith(const fs::path& folder, std::string_view suffix) {
    return Entries(folder, [suffix](std::string_view entry, const EntryKind& kind) {
        return entry.ends_with(suffix) && kind.Mode() == S_IFREG;
    });
}

std::optional<std::string> ReadSmallFile(const fs::path& file, std::size_t cap) {
    // Non-blocking, so that a pipe put in the file's place between a check and the open cannot
    // hold the search.
    const FileDescriptor fd(
        file.is_absolute() ? ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1);
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > cap) {
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    while (filled < content.size()) {
        const ssize_t count = ::read(fd.Get(), content.data() + filled, content.size() - filled);
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            break;  // the file shrank meanwhile
        }
        filled += static_cast<std::size_t>(count);
    }
    content.resize(filled);
    return content;
}

}  // namespace locate
