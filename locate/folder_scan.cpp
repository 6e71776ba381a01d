#include "locate/folder_scan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/ascii_case.h"

namespace fs = std::filesystem;

namespace locate {
namespace {

// Entries of folder for which keep(entry) holds, sorted by path.
template <typename Keep>
std::vector<fs::path> Entries(const fs::path& folder, Keep keep) {
    std::vector<fs::path> found;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        if (keep(*entries)) {
            found.push_back(entries->path());
        }
    }
    std::ranges::sort(found);
    return found;
}

bool IsFolder(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.is_directory(error);
}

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

}  // namespace

std::optional<FolderId> FolderIdOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    return FolderId{info.st_dev, info.st_ino};
}

std::vector<fs::path> ChildFolders(const fs::path& folder) {
    return Entries(folder, IsFolder);
}

std::vector<fs::path> ChildFoldersNamed(const fs::path& folder, std::string_view name) {
    return Entries(folder, [name](const fs::directory_entry& entry) {
        return platform::EqualIgnoringAsciiCase(entry.path().filename().native(), name) &&
               IsFolder(entry);
    });
}

std::vector<fs::path> FilesEndingWith(const fs::path& folder, std::string_view suffix) {
    return Entries(folder, [suffix](const fs::directory_entry& entry) {
        std::error_code error;
        return entry.path().filename().native().ends_with(suffix) && entry.is_regular_file(error);
    });
}

std::optional<std::string> ReadSmallFile(const fs::path& file, std::size_t cap) {
    // Non-blocking, so that a pipe put in the file's place between a check and the open cannot
    // hold the search.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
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
