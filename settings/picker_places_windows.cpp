/*
 * Builds the folder picker's start folder and shortcuts from one search and the remembered bin
 * folder. Paths stay fs::path for the folder tests and joins and become text only when stored in
 * the picker.
 */
#include "settings/picker_places_windows.h"

#include <system_error>

#include "settings/remembered_folder.h"
#include "text/path_text.h"

namespace fs = std::filesystem;

namespace settings {
namespace {

// A relative path is refused because its meaning would change with the current directory; the
// error_code overload makes an unreadable path count as no folder instead of throwing.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return path.is_absolute() && fs::is_directory(path, error);
}

// The picker asks for the game folder, the one above the remembered bin folder.
std::optional<fs::path> RememberedGame(const fs::path& toolSettingsFile) {
    const std::optional<std::string> remembered = StoredGameFolder(toolSettingsFile);
    // Text that does not convert to a path counts as nothing remembered.
    const std::optional<fs::path> bin = remembered ? text::PathFromUtf8(*remembered) : std::nullopt;
    return bin && IsFolder(bin->parent_path()) ? std::optional(bin->parent_path()) : std::nullopt;
}

}  // namespace

win32::FolderPickerPlaces PickerPlaces(const locate::WindowsPlaces& places,
                                       const fs::path& toolSettingsFile) {
    const locate::WindowsSearchResult found = locate::Search(places);
    win32::FolderPickerPlaces picker;
    // With neither a remembered game nor a library, startFolder keeps its initial value.
    if (const std::optional<fs::path> game = RememberedGame(toolSettingsFile)) {
        picker.startFolder = text::PathText(*game);
    } else if (!found.libraries.empty()) {
        const fs::path& library = found.libraries.front();
        const fs::path common = library / L"steamapps" / L"common";
        picker.startFolder = text::PathText(IsFolder(common) ? common : library);
    }
    for (const locate::GameInstall& install : found.games) {
        picker.shortcuts.push_back(text::PathText(install.gameFolder));
    }
    for (const fs::path& library : found.libraries) {
        picker.shortcuts.push_back(text::PathText(library));
    }
    return picker;
}

}  // namespace settings
