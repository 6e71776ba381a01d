#include "settings/language_file.h"

#include <span>

#include "ini/ini_profile.h"
#include "text/ansi_text.h"

namespace settings {

namespace {
constexpr std::size_t kReadBufferSize = 255;
}

std::string SettingsFilePath(std::string_view binFolder) {
    return std::string(binFolder) + "/" + kSettingsFileName;
}

std::string ReadLanguage(std::string_view binFolder) {
    // 1. The read buffer: 255 spaces.
    std::string buffer(kReadBufferSize, ' ');
    // 2-3. The file path, as 8-bit text.
    const std::string path = SettingsFilePath(binFolder);
    // 4. The read; the count says how much of the buffer it filled.
    const std::uint32_t count = ini::GetPrivateProfileStringA(
        kSection, kKey, kDefaultValue, std::span<char>(buffer.data(), buffer.size()), path);
    // 5. Back to wide text.
    return text::GameTextToUtf8(std::string_view(buffer.data(), count));
}

WriteResult WriteLanguage(std::string_view binFolder, std::string_view language) {
    return ini::ReplaceProfileString(kSection, kKey, language, SettingsFilePath(binFolder));
}

}  // namespace settings
