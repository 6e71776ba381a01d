#include "app/game_dir.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "ini/ini_file.h"
#include "settings/language_file.h"
#include "text/ascii_case.h"
#include "text/path_text.h"

namespace game_dir {
namespace {

// '/' on every system, and the system's own.
bool IsSeparator(char c) {
    return c == '/' || c == settings::kPathSeparator;
}

// The folder without the separators after its last name; a root ("/", "C:\") keeps its own.
std::string WithoutTrailingSeparators(std::string_view folder) {
    const std::optional<std::filesystem::path> path = text::PathFromUtf8(folder);
    const std::size_t root = path ? text::PathText(path->root_path()).size() : 0;
    std::string kept(folder);
    while (kept.size() > std::max<std::size_t>(root, 1) && IsSeparator(kept.back())) {
        kept.pop_back();
    }
    return kept;
}

// Whether the folder holds the settings file, its name matched without regard to case.
bool HoldsSettingsFile(const std::filesystem::path& folder) {
    const auto settingsFile = ini::ResolveIgnoringCase(folder / locate::kSettingsFileName);
    std::error_code error;
    return settingsFile && std::filesystem::exists(*settingsFile, error);
}

}  // namespace

std::string BinFolderOf(std::string_view folder) {
    const std::string bin = WithoutTrailingSeparators(folder);
    const std::optional<std::filesystem::path> path = text::PathFromUtf8(bin);
    if (path &&
        (HoldsSettingsFile(*path) ||
         text::EqualIgnoringAsciiCase(text::PathText(path->filename()), locate::kBinFolderName))) {
        return bin;
    }
    // A root ends with its separator already.
    return !bin.empty() && IsSeparator(bin.back()) ? bin + std::string(locate::kBinFolderName)
                                                   : settings::BinFolderIn(bin);
}

}  // namespace game_dir
