#include "settings/language_file.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "ini/ini_file.h"
#include "ini/ini_profile.h"
#include "text/ansi_text.h"

namespace settings {

namespace {
constexpr std::size_t kReadBufferSize = 255;
}

std::string SettingsFilePath(std::string_view binFolder) {
    return std::string(binFolder) + "/" + kSettingsFileName;
}

bool HoldsSettingsFile(std::string_view binFolder) {
    const auto file = ini::ResolveIgnoringCase(SettingsFilePath(binFolder));
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

std::string ReadLanguage(std::string_view binFolder) {
    // The value is read into 255 spaces, so it comes back cut to at most 254 bytes; the count says
    // how much of the buffer it filled.
    std::string buffer(kReadBufferSize, ' ');
    const std::string path = SettingsFilePath(binFolder);
    const std::uint32_t count = ini::GetPrivateProfileStringA(
        kSection, kKey, kDefaultValue, std::span<char>(buffer.data(), buffer.size()), path);
    // The file holds game text, UTF-8 or Windows-1252; the program works in UTF-8.
    return text::GameTextToUtf8(std::string_view(buffer.data(), count));
}

WriteResult WriteLanguage(std::string_view binFolder, std::string_view language) {
    return ini::ReplaceProfileString(kSection, kKey, language, SettingsFilePath(binFolder));
}

}  // namespace settings
