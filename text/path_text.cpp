/*
 * Converts between paths and text by way of char8_t strings, which std::filesystem takes as UTF-8,
 * and reports a failed conversion as nullopt.
 */
#include "text/path_text.h"

namespace text {

std::optional<std::filesystem::path> PathFromUtf8(std::string_view text) try {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
} catch (const std::filesystem::filesystem_error&) {
    return std::nullopt;
}

std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace text
