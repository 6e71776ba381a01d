/*
 * Builds the one candidate folder from ProgramFiles as text and marks it by whether the settings
 * file is there; the overload without arguments only supplies the environment's value.
 */
#include "settings/game_folder_windows.h"

#include <cstdlib>
#include <filesystem>

#include "locate/game_files.h"
#include "settings/language_file.h"
#include "text/path_text.h"

namespace settings {
namespace {

// The value of ProgramFiles as UTF-8; nothing when it is not set.
std::optional<std::string> ProgramFiles() {
    const wchar_t* value = ::_wgetenv(L"ProgramFiles");
    if (value == nullptr) {
        return std::nullopt;
    }
    return text::PathText(std::filesystem::path(value));
}

}  // namespace

GameFolders StartGameFolders(const std::optional<std::string>& programFiles) {
    std::string folder = BinFolderIn(programFiles.value_or("") + kPathSeparator +
                                     std::string(locate::kGameFolderName));
    // An unset variable still gives a folder, \Ostrevane\bin, but that one is not probed, so its
    // source is Nothing.
    const bool there = programFiles && HoldsSettingsFile(folder);
    return {{}, std::move(folder), there ? FolderSource::ProgramFiles : FolderSource::Nothing};
}

GameFolders StartGameFolders() {
    return StartGameFolders(ProgramFiles());
}

}  // namespace settings
