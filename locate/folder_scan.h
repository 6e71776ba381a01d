#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The few file-system reads the game search makes, each one level deep and never failing: a
// folder that cannot be read, a symbolic-link loop or a vanished entry reads as empty. A relative
// path (a place whose base is unknown, such as an unset home) reads as missing: the search never
// depends on the working folder.
namespace locate {

// Launcher files larger than this are not read at all.
inline constexpr std::size_t kLauncherFileCap = 4 * 1024 * 1024;

// The identity of a folder (device and inode, symbolic links followed): two paths to one folder
// have the same. Nothing when path is not a folder.
using FolderId = std::pair<dev_t, ino_t>;
std::optional<FolderId> FolderIdOf(const std::filesystem::path& path);

// The folders in folder (symbolic links to folders included), in byte order of their names.
std::vector<std::filesystem::path> ChildFolders(const std::filesystem::path& folder);

// The folders in folder whose name equals name without regard to ASCII case, in byte order.
std::vector<std::filesystem::path> ChildFoldersNamed(const std::filesystem::path& folder,
                                                     std::string_view name);

// The regular files in folder whose name ends with suffix, in byte order of their names.
std::vector<std::filesystem::path> FilesEndingWith(const std::filesystem::path& folder,
                                                   std::string_view suffix);

// The whole content of a regular file of at most cap bytes; nothing for anything else (a pipe or
// a device is never opened for reading, so it cannot block).
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file,
                                         std::size_t cap = kLauncherFileCap);

}  // namespace locate
