#include "settings/remembered_folder.h"

#include <system_error>

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "ini/ini_profile.h"
#include "settings/language_file.h"
#include "text/path_text.h"

namespace settings {
namespace {

// The key the folder is kept under, in the section the file has always had.
constexpr std::string_view kToolSection = "General";
constexpr std::string_view kGameFolderKey = "gameFolder";

// The file holds one line; anything larger is not the tool's and is not read.
constexpr std::size_t kMaxToolSettingsSize = 64 * 1024;

}  // namespace

std::optional<std::string> ToolSetting(const std::filesystem::path& file, std::string_view key) {
    if (file.empty()) {
        return std::nullopt;
    }
    // Read with the settings-file engine, not the toolkit's settings class: this runs on the
    // search thread before the application object exists, and a pipe or a huge file in its
    // place must count as no file rather than hang or fill the memory.
    const std::optional<std::string> bytes = ini::ReadSettingsFile(file, kMaxToolSettingsSize);
    if (!bytes) {
        return std::nullopt;
    }
    std::optional<std::string> value = ini::ReadIniValue(*bytes, kToolSection, key);
    return value && !value->empty() ? value : std::nullopt;
}

void SetToolSetting(const std::filesystem::path& file, std::string_view key,
                    const std::string& value) {
    if (file.empty()) {
        return;
    }
    // Neither result is looked at: a value that cannot be kept is just asked for again.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    (void)ini::WriteProfileValue(kToolSection, key, value, text::PathText(file));
}

std::optional<std::string> StoredGameFolder(const std::filesystem::path& file) {
    return ToolSetting(file, kGameFolderKey);
}

std::optional<std::string> RememberedGameFolder(const std::filesystem::path& file) {
    std::optional<std::string> folder = StoredGameFolder(file);
    return folder && HoldsSettingsFile(*folder) ? folder : std::nullopt;
}

void RememberGameFolder(const std::filesystem::path& file, const std::string& binFolder) {
    SetToolSetting(file, kGameFolderKey, binFolder);
}

}  // namespace settings
