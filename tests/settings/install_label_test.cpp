// How the window names an install: where it was found, and a path short enough for a menu that
// still tells installs apart.
#include "settings/install_label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShortPath, HomeAsTildeAndTheMiddleLeftOut) {
    const std::string home = "/home/user";
    const struct {
        const char* name;
        std::string folder;
        QString shown;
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
        {"never cut inside a name", "/" + std::string(60, 'x'), "\u2026/" + QString(60, 'x')},
        {"not UTF-8", "/home/user/Ostr\xE9vane",
         "~/Ostr\xEF\xBF\xBD"
         "vane"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings::ShortPath(c.folder, home).toStdString(), c.shown.toStdString())
            << c.name;
    }
}

TEST(InstallLabel, OriginThenShortPath) {
    const struct {
        locate::Origin origin;
        QString label;
    } cases[] = {
        {locate::Origin::WinePrefix, "Wine"},
        {locate::Origin::SteamLibrary, "Steam"},
        {locate::Origin::ProtonPrefix, "Steam (Proton)"},
        {locate::Origin::Lutris, "Lutris"},
        {locate::Origin::Heroic, "Heroic"},
        {locate::Origin::Bottles, "Bottles"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            settings::InstallLabel({c.origin, "/home/u/G/Ostrevane"}, "/home/u").toStdString(),
            (c.label + QStringLiteral(" \u2014 ~/G/Ostrevane")).toStdString());
    }
}

}  // namespace
