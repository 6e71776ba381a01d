// The default game folder's order of places, the same on every platform: the programs folder,
// the remembered folder, then the first install the platform's search finds; ProgramFiles's
// folder joined as plain text when none holds the settings file. The search stands in as a list
// of installs, so that this runs on Linux and on Windows alike.
#include "settings/default_game_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings/language_file.h"
#include "settings/remembered_folder.h"
#include "tests/support/temp_dir.h"
#include "text/path_text.h"

namespace {

using settings::FolderSource;

// text with "@" for root and "/" for the system's separator.
std::string Native(const std::string& text, const std::filesystem::path& root) {
    std::string native;
    for (const char c : text) {
        if (c == '@') {
            native += text::PathText(root);
        } else {
            native += c == '/' ? settings::kPathSeparator : c;
        }
    }
    return native;
}

// Under a temporary root: "pf" is the programs folder, "kept" the remembered game folder and
// "found" the first install the search finds, before another.
TEST(DefaultGameFolderOrder, FirstPlaceHoldingTheSettingsFile) {
    const struct {
        const char* name;
        bool programFilesSet;
        bool inProgramFiles;
        bool remembered;
        bool rememberedGone;
        bool found;
        std::string folder;
        FolderSource source;
    } cases[] = {
        {"the programs folder first", true, true, true, false, true, "@/pf/Ostrevane/bin",
         FolderSource::ProgramFiles},
        {"then the remembered folder", true, false, true, false, true, "@/kept/Ostrevane/bin",
         FolderSource::Remembered},
        {"then the first install found", true, false, false, false, true, "@/found/Ostrevane/bin",
         FolderSource::FirstFound},
        {"a remembered folder that is gone is passed over", true, false, true, true, true,
         "@/found/Ostrevane/bin", FolderSource::FirstFound},
        {"ProgramFiles unset", false, true, false, false, true, "@/found/Ostrevane/bin",
         FolderSource::FirstFound},
        {"nothing anywhere", true, false, true, true, false, "@/pf/Ostrevane/bin",
         FolderSource::Nothing},
        {"nothing anywhere, ProgramFiles unset", false, false, false, false, false,
         "/Ostrevane/bin", FolderSource::Nothing},
    };
    for (const auto& c : cases) {
        const testing_support::TempDir root;
        const std::string file = "/bin/OV3Init.ini";
        if (c.inProgramFiles) {
            root.Write("pf/Ostrevane" + file, "");
        }
        const settings::DefaultFolderPlaces places{
            c.programFilesSet ? std::optional(text::PathText(root.Path() / "pf")) : std::nullopt,
            root.Path() / "tool.conf"};
        if (c.remembered) {
            root.Write("kept/Ostrevane" + file, "");
            settings::RememberGameFolder(places.toolSettingsFile,
                                         Native("@/kept/Ostrevane/bin", root.Path()));
            if (c.rememberedGone) {
                std::filesystem::remove(root.Path() / ("kept/Ostrevane" + file));
            }
        }
        std::vector<locate::GameInstall> installs;
        if (c.found) {
            installs = {{locate::Origin::SteamLibrary, root.Path() / "found" / "Ostrevane"},
                        {locate::Origin::SteamLibrary, root.Path() / "other" / "Ostrevane"}};
        }
        int searches = 0;
        const std::string folder = settings::DefaultGameFolder(places, [&] {
            ++searches;
            return installs;
        });
        EXPECT_EQ(folder, Native(c.folder, root.Path())) << c.name;
        const bool searched =
            c.source == FolderSource::FirstFound || c.source == FolderSource::Nothing;
        EXPECT_EQ(searches, searched ? 1 : 0)
            << c.name << ": searched only when the quicker places have nothing";

        // The window's folders have the same default, and every install whatever gave it.
        const settings::GameFolders window = settings::WindowGameFolders(places, installs);
        EXPECT_EQ(window.defaultFolder, folder) << c.name;
        EXPECT_EQ(window.source, c.source) << c.name;
        EXPECT_EQ(window.installs, installs) << c.name;
    }
}

// Known at once, the quicker places' folder, else the one joined as plain text.
TEST(DefaultGameFolderOrder, QuickPlacesAndThePlainTextJoin) {
    const testing_support::TempDir root;
    root.Write("pf/Ostrevane/bin/OV3Init.ini", "");
    const std::string pf = text::PathText(root.Path() / "pf");
    const std::filesystem::path none = root.Path() / "none.conf";
    const struct {
        std::optional<std::string> programFiles;
        std::optional<std::string> quick;
        std::string nothingFound;
    } cases[] = {
        {pf, Native("@/pf/Ostrevane/bin", root.Path()), Native("@/pf/Ostrevane/bin", root.Path())},
        {pf + settings::kPathSeparator, Native("@/pf//Ostrevane/bin", root.Path()),
         Native("@/pf//Ostrevane/bin", root.Path())},
        {"", std::nullopt, Native("/Ostrevane/bin", root.Path())},
        {std::nullopt, std::nullopt, Native("/Ostrevane/bin", root.Path())},
    };
    for (const auto& c : cases) {
        const settings::DefaultFolderPlaces places{c.programFiles, none};
        const std::optional<settings::GameFolders> quick = settings::QuickGameFolders(places);
        EXPECT_EQ(quick ? std::optional(quick->defaultFolder) : std::nullopt, c.quick)
            << c.programFiles.value_or("(unset)");
        EXPECT_EQ(settings::NothingFound(places).defaultFolder, c.nothingFound)
            << c.programFiles.value_or("(unset)");
    }
}

}  // namespace
