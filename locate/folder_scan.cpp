#include "locate/folder_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "text/ascii_case.h"

namespace fs = std::filesystem;

namespace locate {
namespace {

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

// An entry as the folder's listing gives it.
struct ListedEntry {
    std::string name;
    unsigned char type;
};

// The first kMaxEntriesRead entries of the folder open as fd (but . and ..), in byte order of
// their names. The folder is listed with getdents64 straight away: the search lists some
// thousand small folders, and each call less counts.
std::vector<ListedEntry> ListedEntries(const ini::UniqueFd& fd) {
    std::vector<ListedEntry> entries;
    if (!fd.Valid()) {
        return entries;
    }
    alignas(dirent64) char buffer[16 * 1024];
    while (entries.size() < kMaxEntriesRead) {
        const ssize_t filled = ::getdents64(fd.Get(), buffer, sizeof buffer);
        if (filled <= 0) {
            break;
        }
        for (ssize_t at = 0; at < filled && entries.size() < kMaxEntriesRead;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            const std::string_view name(entry->d_name);
            if (name != "." && name != "..") {
                entries.push_back({std::string(name), entry->d_type});
            }
        }
    }
    std::ranges::sort(entries, {}, &ListedEntry::name);
    return entries;
}

// The names of the entries of the folder open as fd for which keep(name, kind) holds, in byte
// order, at most limit of them: only those are asked what they are.
template <typename Keep>
std::vector<std::string> EntryNames(const ini::UniqueFd& fd, Keep keep,
                                    std::size_t limit = kMaxFoldersPerPlace) {
    std::vector<std::string> names;
    for (ListedEntry& entry : ListedEntries(fd)) {
        if (names.size() == limit) {
            break;
        }
        if (keep(std::string_view(entry.name),
                 EntryKind{fd.Get(), entry.name.c_str(), entry.type})) {
            names.push_back(std::move(entry.name));
        }
    }
    return names;
}

// The entries of folder for which keep(name, kind) holds, as paths, in byte order.
template <typename Keep>
std::vector<fs::path> Entries(const fs::path& folder, Keep keep,
                              std::size_t limit = kMaxFoldersPerPlace) {
    const ini::UniqueFd fd(
        folder.is_absolute() ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
    std::vector<fs::path> found;
    for (const std::string& name : EntryNames(fd, keep, limit)) {
        found.push_back(folder / name);
    }
    return found;
}

bool IsFolderNamed(std::string_view entry, const EntryKind& kind, std::string_view name) {
    return text::EqualIgnoringAsciiCase(entry, name) && kind.Mode() == S_IFDIR;
}

}  // namespace

std::optional<FolderId> FolderIdOf(const fs::path& path) {
    struct stat info {};
    if (!path.is_absolute() || ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    return FolderId{info.st_dev, info.st_ino};
}

std::optional<OpenFolder> OpenFolder::At(const fs::path& path, const OpenFolder* base) {
    if (!path.is_absolute() && base == nullptr) {
        return std::nullopt;
    }
    const int at = path.is_absolute() ? AT_FDCWD : base->fd_.Get();
    ini::UniqueFd fd(::openat(at, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0) {
        return std::nullopt;
    }
    return OpenFolder(std::move(fd), FolderId{info.st_dev, info.st_ino});
}

std::vector<std::string> OpenFolder::ChildFolderNames() const {
    const ini::UniqueFd fd(::openat(fd_.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return EntryNames(
        fd, [](std::string_view, const EntryKind& kind) { return kind.Mode() == S_IFDIR; });
}

std::vector<std::string> OpenFolder::ChildFolderNamesNamed(const char* relative,
                                                           std::string_view name) const {
    const ini::UniqueFd fd(::openat(fd_.Get(), relative, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return EntryNames(fd, [name](std::string_view entry, const EntryKind& kind) {
        return IsFolderNamed(entry, kind, name);
    });
}

std::vector<fs::path> ChildFolders(const fs::path& folder) {
    return Entries(folder,
                   [](std::string_view, const EntryKind& kind) { return kind.Mode() == S_IFDIR; });
}

std::vector<fs::path> ChildFoldersNamed(const fs::path& folder, std::string_view name) {
    return Entries(folder, [name](std::string_view entry, const EntryKind& kind) {
        return IsFolderNamed(entry, kind, name);
    });
}

std::vector<fs::path> FilesEndingWith(const fs::path& folder, std::string_view suffix) {
    return Entries(
        folder,
        [suffix](std::string_view entry, const EntryKind& kind) {
            return entry.ends_with(suffix) && kind.Mode() == S_IFREG;
        },
        kMaxLauncherFiles);
}

std::optional<fs::path> EntryNamedIgnoringCase(const fs::path& folder, std::string_view name) {
    if (!folder.is_absolute()) {
        return std::nullopt;
    }
    struct stat info {};
    fs::path exact = folder / name;
    if (::lstat(exact.c_str(), &info) == 0) {
        return exact;
    }
    const std::vector<fs::path> named = Entries(
        folder,
        [name](std::string_view entry, const EntryKind&) {
            return text::EqualIgnoringAsciiCase(entry, name);
        },
        1);
    return named.empty() ? std::nullopt : std::optional(named.front());
}

}  // namespace locate
