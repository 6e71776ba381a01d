#include "settings/remembered_folder.h"

#include <system_error>

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "ini/ini_profile.h"

namespace settings {
namespace {

// The key the folder is kept under, in the section the file has always had.
constexpr std::string_view kSection = "General";
constexpr std::string_view kGameFolderKey = "gameFolder";

// The file holds one line; anything larger is not the tool's and is not read.
constexpr std::size_t kMaxToolSettingsSize = 64 * 1024;

}  // namespace

std::filesystem::path ToolSettingsFile(const locate::SearchPlaces& places) {
    const std::filesystem::path config = locate::ConfigHome(places);
    return config.empty() ? config : config / "ostrevane" / "ostrevane-language.conf";
}

std::optional<std::string> ToolSetting(const locate::SearchPlaces& places, std::string_view key) {
    const std::filesystem::path file = ToolSettingsFile(places);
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
    std::optional<std::string> value = ini::ReadIniValue(*bytes, kSection, key);
    return value && !value->empty() ? value : std::nullopt;
}

void SetToolSetting(const locate::SearchPlaces& places, std::string_view key,
                    const std::string& value) {
    const std::filesystem::path file = ToolSettingsFile(places);
    if (file.empty()) {
        return;
    }
    // Neither result is looked at: a value that cannot be kept is just asked for again.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    (void)ini::WriteProfileString(kSection, key, value, file.string());
}

std::optional<std::string> StoredGameFolder(const locate::SearchPlaces& places) {
    return ToolSetting(places, kGameFolderKey);
}

std::optional<std::string> RememberedGameFolder(const locate::SearchPlaces& places) {
    std::optional<std::string> folder = StoredGameFolder(places);
    return folder && locate::HoldsSettingsFile(*folder) ? folder : std::nullopt;
}

void RememberGameFolder(const locate::SearchPlaces& places, const std::string& binFolder) {
    SetToolSetting(places, kGameFolderKey, binFolder);
}

}  // namespace settings
