#include "app/game_dir.h"

#include <filesystem>

#include "ini/ini_file.h"
#include "settings/language_file.h"
#include "text/ascii_case.h"

namespace game_dir {

std::string BinFolderOf(std::string_view folder) {
    std::string bin(folder);
    while (bin.size() > 1 && bin.back() == '/') {
        bin.pop_back();
    }
    const std::filesystem::path path(bin);
    const auto settingsFile = ini::ResolveIgnoringCase(path / locate::kSettingsFileName);
    const bool holdsSettingsFile = settingsFile && std::filesystem::exists(*settingsFile);
    if (holdsSettingsFile ||
        text::EqualIgnoringAsciiCase(path.filename().string(), locate::kBinFolderName)) {
        return bin;
    }
    return bin == "/" ? "/bin" : bin + "/bin";
}

}  // namespace game_dir
