#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ini/unique_fd.h"
#include "locate/search_limits.h"

// The few file-system reads the game search makes, each one level deep, bounded and never
// failing: a folder that cannot be read, a symbolic-link loop or a vanished entry reads as empty.
// A relative path (a place whose base is unknown, such as an unset home) reads as missing: the
// search never depends on the working folder. Of a folder, the first kMaxEntriesRead entries the
// file system lists are looked at, in byte order of their names.
namespace locate {

// The identity of a file or folder (device and inode, symbolic links followed): two paths to one
// have the same.
using FileId = std::pair<dev_t, ino_t>;
using FolderId = FileId;

// Nothing when path is not a folder.
std::optional<FolderId> FolderIdOf(const std::filesystem::path& path);

// A folder held open, so that the places below it are reached by short relative lookups instead
// of walking a long path again each time. Opened with O_PATH: like stat, it needs no permission
// to read the folder itself.
class OpenFolder {
public:
    // Nothing when path is not a folder (symbolic links followed). A relative path is taken
    // below base; without a base it reads as missing.
    static std::optional<OpenFolder> At(const std::filesystem::path& path,
                                        const OpenFolder* base = nullptr);

    // The folders in this folder (symbolic links to folders included), by name, in byte order;
    // at most kMaxFoldersPerPlace.
    std::vector<std::string> ChildFolderNames() const;

    FolderId Id() const { return id_; }

    // The names of the folders in the folder relative (below this one) that equal name without
    // regard to ASCII case, in byte order; none when relative is not a readable folder.
    std::vector<std::string> ChildFolderNamesNamed(const char* relative,
                                                   std::string_view name) const;

private:
    OpenFolder(ini::UniqueFd fd, FolderId id) : fd_(std::move(fd)), id_(id) {}

    ini::UniqueFd fd_;
    FolderId id_;
};

// The folders in folder (symbolic links to folders included), in byte order of their names; at
// most kMaxFoldersPerPlace.
std::vector<std::filesystem::path> ChildFolders(const std::filesystem::path& folder);

// The folders in folder whose name equals name without regard to ASCII case, in byte order.
std::vector<std::filesystem::path> ChildFoldersNamed(const std::filesystem::path& folder,
                                                     std::string_view name);

// The regular files in folder whose name ends with suffix, in byte order of their names; at most
// kMaxLauncherFiles.
std::vector<std::filesystem::path> FilesEndingWith(const std::filesystem::path& folder,
                                                   std::string_view suffix);

// The entry of folder named name, or else the first in byte order whose name equals it without
// regard to ASCII case (as the settings file is looked up); nothing when there is none.
std::optional<std::filesystem::path> EntryNamedIgnoringCase(const std::filesystem::path& folder,
                                                            std::string_view name);

}  // namespace locate
