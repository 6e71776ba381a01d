/*
 * Runs the game search once and turns its result, with the remembered bin folder, into a start
 * folder and a list of shortcuts for the folder picker.
 */
#include "settings/picker_places_linux.h"

#include "locate/folder_scan_linux.h"
#include "settings/remembered_folder.h"
#include "settings/tool_settings_file_linux.h"

namespace settings {

win32::FolderPickerPlaces PickerPlaces(const locate::SearchPlaces& places) {
    const locate::SearchResult found = locate::Search(places);
    win32::FolderPickerPlaces picker;
    // The picker asks for the game folder, the one above the remembered bin folder.
    const std::optional<std::string> remembered = StoredGameFolder(ToolSettingsFile(places));
    // parent_path only cuts the last part off the text: /games/x/bin gives /games/x, while
    // /games/x/bin/ would give /games/x/bin.
    const std::filesystem::path rememberedGame =
        remembered ? std::filesystem::path(*remembered).parent_path() : std::filesystem::path();
    // remembered is tested first, so the empty path that stands for no memory is not looked up.
    if (remembered && locate::FolderIdOf(rememberedGame)) {
        picker.startFolder = rememberedGame.string();
    } else if (!found.prefixes.empty()) {
        picker.startFolder = found.prefixes.front().folder.string();
    } else {
        picker.startFolder = places.home.string();
    }
    for (const locate::GameInstall& install : found.games) {
        picker.shortcuts.push_back(install.gameFolder.string());
    }
    for (const locate::PrefixFound& prefix : found.prefixes) {
        picker.shortcuts.push_back(prefix.folder.string());
    }
    return picker;
}

}  // namespace settings
