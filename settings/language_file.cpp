#include "settings/language_file.h"

#include <filesystem>
#include <system_error>

#include "ini/ini_file.h"
#include "ini/ini_profile.h"
#include "text/ansi_text.h"
#include "text/path_text.h"

namespace settings {

namespace {

// The longest start of value that fits in limit bytes without cutting a UTF-8 character in two;
// text that is not UTF-8 is 8-bit game text and cuts anywhere.
std::string_view FittingStart(std::string_view value, std::size_t limit) {
    if (value.size() <= limit) {
        return value;
    }
    std::size_t length = limit;
    if (text::IsUtf8(value)) {
        while (length > 0 && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    return value.substr(0, length);
}

}  // namespace

std::string SettingsFilePath(std::string_view binFolder) {
    return std::string(binFolder) + kPathSeparator + std::string(locate::kSettingsFileName);
}

std::string BinFolderIn(std::string_view gameFolder) {
    return std::string(gameFolder) + kPathSeparator + std::string(locate::kBinFolderName);
}

std::string BinFolderOf(const std::filesystem::path& gameFolder) {
    return BinFolderIn(text::PathText(gameFolder));
}

bool HoldsSettingsFile(std::string_view binFolder) {
    const auto path = text::PathFromUtf8(SettingsFilePath(binFolder));
    const auto file = path ? ini::ResolveIgnoringCase(*path) : std::nullopt;
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

std::optional<std::string> ReadLanguage(std::string_view binFolder) {
    const std::optional<std::string> value =
        ini::ReadProfileValue(locate::kSection, locate::kKey, SettingsFilePath(binFolder));
    if (!value) {
        return std::nullopt;
    }
    // The file holds game text, UTF-8 or Windows-1252; the program works in UTF-8.
    std::string language = text::GameTextToUtf8(FittingStart(*value, kMaxValueBytes));
    if (language == kDefaultValue) {
        return std::nullopt;
    }
    return language;
}

WriteResult WriteLanguage(std::string_view binFolder, std::string_view language) {
    return ini::ReplaceProfileValue(locate::kSection, locate::kKey, language,
                                    SettingsFilePath(binFolder));
}

}  // namespace settings
