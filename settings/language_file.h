#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ini/write_failure.h"
#include "locate/game_files.h"

// The language key of a game's settings file, read and written without the window: what the
// status line and the Save command rest on, and what the command line uses directly.
namespace settings {

// Folders of a path are joined as the system joins them: '/' on Linux, '\' on Windows.
inline constexpr char kPathSeparator =
    static_cast<char>(std::filesystem::path::preferred_separator);
inline constexpr const char* kDefaultValue = "Language not found";

// The settings file of a bin folder: the folder text followed by the file name.
std::string SettingsFilePath(std::string_view binFolder);

// The bin folder in a game folder, as a text: the folder text followed by "bin".
std::string BinFolderIn(std::string_view gameFolder);
// The same for a game folder the search found.
std::string BinFolderOf(const std::filesystem::path& gameFolder);

// Whether a bin folder holds the settings file as a regular file, its name (and that of a
// missing bin) matched without regard to case, as the settings file is read.
bool HoldsSettingsFile(std::string_view binFolder);

// What a read keeps of a longer value.
inline constexpr std::size_t kMaxValueBytes = 254;

// The language the settings file of a bin folder holds, as UTF-8: the key's value cut to 254
// bytes (never inside a UTF-8 character). Nothing when the file or the key is not found, and
// when the key holds the default value's text, which reads as not found.
std::optional<std::string> ReadLanguage(std::string_view binFolder);

// What the write step gives back: nothing when the file was written, otherwise why not, with a
// code and the reason in plain words ("the file is read-only").
using WriteResult = std::optional<ini::WriteFailure>;

// Writes language to the key of the settings file of a bin folder, where the file holds the key
// at the moment of the write: a file that went, or lost the key, since it was read is not made
// again (WriteError::kNoKey).
WriteResult WriteLanguage(std::string_view binFolder, std::string_view language);

}  // namespace settings
