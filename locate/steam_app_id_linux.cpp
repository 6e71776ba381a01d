/*
 * Takes the id off a Proton install's path by position alone, then checks the folder's name and
 * its parent's before trusting it.
 */
#include "locate/steam_app_id_linux.h"

#include <algorithm>

namespace locate {

std::optional<std::string> SteamAppId(const GameInstall& install) {
    if (install.origin != Origin::ProtonPrefix) {
        return std::nullopt;
    }
    // <library>/steamapps/compatdata/<id>/pfx/drive_c/<program folder>/<game folder>
    const std::filesystem::path app =
        install.gameFolder.parent_path().parent_path().parent_path().parent_path();
    // For compatdata/123/pfx/drive_c/Games/Foo, four steps up from Foo give 123.
    const std::string id = app.filename().string();
    const bool digits =
        !id.empty() && std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || app.parent_path().filename() != "compatdata") {
        return std::nullopt;
    }
    return id;
}

}  // namespace locate
