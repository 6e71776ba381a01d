#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What the tool keeps for the next start in a settings file of its own: the game's bin folder
// that last took a write or was chosen in the window, and whether the tune plays. Where the file
// lies is each platform's (see ToolSettingsFile).
namespace settings {

// The tool's settings file, as the process's environment places it now.
std::filesystem::path ToolSettingsFile();

// A value of the tool's settings file, as stored; nothing when the file or the key is missing
// or the value empty.
std::optional<std::string> ToolSetting(const std::filesystem::path& file, std::string_view key);

// Stores a value in the tool's settings file. A config folder that cannot be written is no
// error: the value is then just not kept.
void SetToolSetting(const std::filesystem::path& file, std::string_view key,
                    const std::string& value);

// The remembered bin folder as stored, whether or not it still holds the settings file.
std::optional<std::string> StoredGameFolder(const std::filesystem::path& file);

// The remembered bin folder, when its settings file is still there.
std::optional<std::string> RememberedGameFolder(const std::filesystem::path& file);

// Stores binFolder. A config folder that cannot be written is no error of the write it follows:
// the folder is then just not remembered.
void RememberGameFolder(const std::filesystem::path& file, const std::string& binFolder);

}  // namespace settings
