// The installs as the window names them, on Windows: folders joined by backslashes, and names
// in any script, given as the UTF-8 of the path's UTF-16 rather than in the ANSI code page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/install_label.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ShortPath, BackslashesAndNamesInAnyScript) {
    const std::filesystem::path home = L"C:\\Users\\u";
    const struct {
        const char* name;
        std::filesystem::path folder;
        std::string shown;
    } cases[] = {
        {"the home folder as ~", L"C:\\Users\\u\\Games\\Ostrevane", "~\\Games\\Ostrevane"},
        {"the start left out", L"D:\\SteamLibrary\\steamapps\\common\\Ostrevane",
         "\u2026\\steamapps\\common\\Ostrevane"},
        {"a name outside the ANSI code page", L"C:\\\u30B2\u30FC\u30E0\\Ostr\u00E9vane",
         "C:\\\u30B2\u30FC\u30E0\\Ostr\u00E9vane"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings::ShortPath(c.folder, home), c.shown) << c.name;
        EXPECT_EQ(settings::DisplayPath(c.folder).find('/'), std::string::npos) << c.name;
    }
}

TEST(InstallLabel, ReadsTheLanguageThroughTheSystemsSeparator) {
    const testing_support::TempDir home;
    home.Write("G/Ostrevane/bin/OV3Init.ini", "[OV3_INIT]\r\nLanguage=French\r\n");
    EXPECT_EQ(settings::InstallLabel({locate::Origin::SteamLibrary, home.Path() / L"G\\Ostrevane"},
                                     home.Path()),
              "Steam \u2014 French \u2014 ~\\G\\Ostrevane");
}

}  // namespace
