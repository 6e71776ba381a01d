// Where the folder picker opens and which folders its side panel offers.
#include <gtest/gtest.h>

#include "settings/picker_places_linux.h"
#include "settings/remembered_folder.h"
#include "settings/tool_settings_file_linux.h"
#include "tests/support/temp_dir.h"

namespace {

// Under a temporary root ("@"): home/.wine and a Bottles prefix, one game in each;
// "kept/Ostrevane/bin" may be remembered.
TEST(PickerPlaces, StartFolderAndShortcuts) {
    const std::string wineGame = "@/home/.wine/drive_c/Program Files/Ostrevane";
    const std::string bottle = "@/home/.local/share/bottles/bottles/B";
    const std::string bottleGame = bottle + "/drive_c/GOG Games/Ostrevane";
    const struct {
        const char* name;
        // Whether both games are written, and with them the two prefix folders; when false,
        // neither prefix exists.
        bool prefixes;
        std::optional<std::string> remembered;  // stored as the remembered bin folder
        bool rememberedExists;
        std::string start;
        // Games come first, then the prefixes that hold them, and the comparison at the end checks
        // that order too.
        std::vector<std::string> shortcuts;
    } cases[] = {
        {"the remembered game folder",
         true,
         "@/kept/Ostrevane/bin",
         true,
         "@/kept/Ostrevane",
         {wineGame, bottleGame, "@/home/.wine", bottle}},
        {"a remembered folder that is gone: the first prefix",
         true,
         "@/kept/Ostrevane/bin",
         false,
         "@/home/.wine",
         {wineGame, bottleGame, "@/home/.wine", bottle}},
        {"nothing found: the home folder", false, std::nullopt, false, "@/home", {}},
    };
    for (const auto& c : cases) {
        testing_support::TempDir root;
        const std::string at = root.Path().string();
        // Swaps the first character for the root without looking at it, so each text must begin
        // with "@": under a root of /tmp/x, "@/home" becomes /tmp/x/home.
        const auto expand = [&at](const std::string& text) { return at + text.substr(1); };
        std::filesystem::create_directories(root.Path() / "home");
        if (c.prefixes) {
            // Write is given a path relative to the root, so the root and the slash after it are
            // cut off again, leaving home/.wine/drive_c and so on.
            root.Write(expand(wineGame).substr(at.size() + 1) + "/bin/OV3Init.ini", "");
            root.Write(expand(bottleGame).substr(at.size() + 1) + "/bin/OV3Init.ini", "");
        }
        if (c.rememberedExists) {
            root.Write("kept/Ostrevane/bin/OV3Init.ini", "");
        }
        const locate::SearchPlaces places{root.Path() / "home", std::nullopt, std::nullopt,
                                          std::nullopt};
        // Stored even when the folder was not created, which is how the second case gets a
        // remembered path that leads nowhere.
        if (c.remembered) {
            settings::RememberGameFolder(settings::ToolSettingsFile(places), expand(*c.remembered));
        }
        const win32::FolderPickerPlaces picker = settings::PickerPlaces(places);
        // What was stored is the bin folder, but the picker is expected to open at its parent:
        // kept/Ostrevane/bin gives kept/Ostrevane.
        EXPECT_EQ(picker.startFolder, expand(c.start)) << c.name;
        std::vector<std::string> shortcuts;
        for (const std::string& s : c.shortcuts) {
            shortcuts.push_back(expand(s));
        }
        EXPECT_EQ(picker.shortcuts, shortcuts) << c.name;
    }
}

}  // namespace
