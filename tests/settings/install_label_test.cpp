// How the window names an install: where it was found, the language it holds, and a path short
// enough for a menu that still tells installs apart.
#include "settings/install_label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

std::string Times(int count, const std::string& text) {
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

TEST(ShortPath, HomeAsTildeAndTheMiddleLeftOut) {
    const std::string home = "/home/user";
    // The limit is 40 characters, counted after the home folder has become "~": the first row
    // comes to 39 and stays whole. In the SteamLibrary row, keeping that name as well would make
    // 41, so the cut falls after it and leaves 28. A last name that is too long by itself is still
    // shown whole, here at 62 characters.
    const struct {
        const char* name;
        std::string folder;
        std::string shown;
    } cases[] = {
        {"short enough", "/home/user/.wine/drive_c/Program Files/Ostrevane",
         "~/.wine/drive_c/Program Files/Ostrevane"},
        {"a Proton prefix",
         "/home/user/.local/share/Steam/steamapps/compatdata/123/pfx/drive_c/Program Files "
         "(x86)/Ostrevane",
         "\u2026/compatdata/123/pfx/\u2026/Ostrevane"},
        {"a prefix whole once the inside is left out",
         "/home/user/Games/pr/drive_c/Program Files (x86)/Ostrevane",
         "~/Games/pr/\u2026/Ostrevane"},
        {"no prefix: the start left out", "/mnt/games/SteamLibrary/steamapps/common/Ostrevane",
         "\u2026/steamapps/common/Ostrevane"},
        {"a home that is only a prefix of a name", "/home/username/Ostrevane",
         "/home/username/Ostrevane"},
        {"never cut inside a name", "/" + std::string(60, 'x'), "\u2026/" + std::string(60, 'x')},
        {"40 characters, in more bytes, fit", "/home/user/" + Times(38, "\u00E9"),
         "~/" + Times(38, "\u00E9")},
        {"not UTF-8", "/home/user/Ostr\xE9vane",
         "~/Ostr\xEF\xBF\xBD"
         "vane"},
    };
    // The home folder is matched by whole names, so /home/username keeps its start although
    // /home/user is a prefix of its text. A byte that is not UTF-8 is shown as U+FFFD.
    for (const auto& c : cases) {
        EXPECT_EQ(settings::ShortPath(c.folder, home), c.shown) << c.name;
    }
}

TEST(InstallLabel, OriginThenShortPath) {
    const struct {
        locate::Origin origin;
        std::string label;
        // Only the last two rows set this; with Proton, both words share one pair of brackets.
        bool flatpak = false;
    } cases[] = {
        {locate::Origin::WinePrefix, "Wine"},
        {locate::Origin::SteamLibrary, "Steam"},
        {locate::Origin::ProtonPrefix, "Steam (Proton)"},
        {locate::Origin::Lutris, "Lutris"},
        {locate::Origin::Heroic, "Heroic"},
        {locate::Origin::Bottles, "Bottles"},
        {locate::Origin::SteamLibrary, "Steam (Flatpak)", true},
        {locate::Origin::ProtonPrefix, "Steam (Flatpak, Proton)", true},
    };
    for (const auto& c : cases) {
        // Nothing is written at this folder, so each label has "no language" in the middle.
        EXPECT_EQ(settings::InstallLabel({c.origin, "/home/u/G/Ostrevane", c.flatpak}, "/home/u"),
                  c.label + " \u2014 no language \u2014 ~/G/Ostrevane");
    }
}

// Between where a copy was found and its folder, the language its settings file holds, as the
// status line would show it, or "no language".
TEST(InstallLabel, TheLanguageTheCopyHolds) {
    // An empty value and the not-found text both end as "no language", though ReadLanguage gives
    // an empty string for the first and nothing for the second. The value of 300 characters is cut
    // to 23 and an ellipsis, 24 in all. In the Windows-1252 row the "a" is written as \x61 because
    // a plain "a" after \xE7 would be read as another hex digit.
    const struct {
        const char* name;
        std::optional<std::string> file;  // the copy's bin/OV3Init.ini, or none
        std::string language;
    } cases[] = {
        {"a language", "[OV3_INIT]\r\nLanguage=French\r\n", "French"},
        {"as the key spells it", "[ov3_init]\nlanguage = gErMaN\n", "gErMaN"},
        {"Windows-1252 text", "[OV3_INIT]\nLanguage=Fran\xE7\x61is\n",
         "Fran\u00E7"
         "ais"},
        {"no key", "[OV3_INIT]\r\nSound=1\r\n", "no language"},
        {"an empty value", "[OV3_INIT]\r\nLanguage=\r\n", "no language"},
        {"the not-found text", "[OV3_INIT]\r\nLanguage=Language not found\r\n", "no language"},
        {"no settings file", std::nullopt, "no language"},
        {"a value too long for a menu", "[OV3_INIT]\nLanguage=" + std::string(300, 'x') + "\n",
         std::string(23, 'x') + "\u2026"},
    };
    for (const auto& c : cases) {
        const testing_support::TempDir home;
        const std::filesystem::path game = home.Path() / "G/Ostrevane";
        // The bin folder is made in every row, so the row without a file tests a missing file and
        // not a missing folder.
        std::filesystem::create_directories(game / "bin");
        if (c.file) {
            home.Write("G/Ostrevane/bin/OV3Init.ini", *c.file);
        }
        // Passing the temporary folder as the home makes the path part the same in each row,
        // wherever that folder lies.
        EXPECT_EQ(settings::InstallLabel({locate::Origin::WinePrefix, game}, home.Path()),
                  "Wine \u2014 " + c.language + " \u2014 ~/G/Ostrevane")
            << c.name;
    }
}

}  // namespace
