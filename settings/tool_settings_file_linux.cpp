/*
 * Builds the path from the config home; the overload without arguments feeds it the process's
 * environment.
 */
#include "settings/tool_settings_file_linux.h"

#include "settings/remembered_folder.h"

namespace settings {

std::filesystem::path ToolSettingsFile(const locate::SearchPlaces& places) {
    const std::filesystem::path config = locate::ConfigHome(places);
    // An empty config home is passed on as it is; joining would give a path relative to the
    // current directory.
    return config.empty() ? config : config / "ostrevane" / "ostrevane-language.conf";
}

std::filesystem::path ToolSettingsFile() {
    return ToolSettingsFile(locate::SearchPlacesFromEnvironment());
}

}  // namespace settings
