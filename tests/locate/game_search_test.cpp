// The game search over fake home folders, one layout a row: which game folders it finds, from
// where, in which order.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "locate/game_search_linux.h"
#include "tests/support/fake_home.h"

namespace {

using testing_support::FakeHome;
namespace fs = std::filesystem;

// These paths are relative to the fake home's root and serve twice in a row of the table: the
// layout is built from them, and the expected line is an origin name, a space and the same path.
const std::string kWine = "home/.wine/drive_c/Program Files/Ostrevane";
const std::string kNativeSteam = "home/.local/share/Steam";
const std::string kBottle = "home/.local/share/bottles/bottles/B/drive_c/Program Files/Ostrevane";
// The trailing slash lets rows append a folder name directly, as in kCompatdata + "5/pfx/...".
// This string is built from kNativeSteam at start-up, so it has to stay below it: objects in one
// source file are initialised in the order of their definitions.
const std::string kCompatdata = kNativeSteam + "/steamapps/compatdata/";

// "origin path", the path relative to the fake home's root.
template <typename Found>
std::vector<std::string> Described(const FakeHome& home, const std::vector<Found>& found) {
    // Turns either kind of search result into text lines, so that one vector comparison checks
    // origin, path, order and count together. A missing, extra or repeated result fails the same
    // way as a wrong one.
    std::vector<std::string> lines;
    for (const Found& item : found) {
        fs::path path;
        // A game keeps its path in gameFolder, the other result type in folder. The branch has to
        // be if constexpr: the one not taken is dropped for that type, while a plain if would need
        // both members to exist in both types.
        if constexpr (std::is_same_v<Found, locate::GameInstall>) {
            path = item.gameFolder;
        } else {
            path = item.folder;
        }
        // lexically_relative works on the text of the two paths and follows no symbolic links, so
        // a folder reached through a link would appear here under the link's own path. The link
        // rows depend on that to tell which spelling was reported.
        lines.push_back(std::string(locate::OriginName(item.origin)) + " " +
                        path.lexically_relative(home.Root()).string());
    }
    return lines;
}

// Writes the layout in which each library is a numbered block with a "path" key, numbered from 0
// in the order given. The paths go in without escaping, so a caller must not pass one that holds a
// quote or a backslash.
std::string LibraryFolders(const std::vector<std::string>& paths) {
    std::string vdf = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        vdf += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + paths[i] +
               "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"0\"\n\t\t}\n"
               "\t}\n";
    }
    return vdf + "}\n";
}

// An absolute path of about that many bytes, all of it one-letter parts.
std::string PathOfParts(std::size_t bytes) {
    std::string path;
    path.reserve(bytes);
    // Adds two bytes a turn while they still fit, so the result never exceeds the size asked for
    // and falls one short when that is odd: 5 gives "/a/a", 4 bytes in 2 parts.
    while (path.size() + 2 <= bytes) {
        path += "/a";
    }
    return path;
}

// A YAML flow sequence of that many items.
std::string FlowList(std::size_t items) {
    // The first item is written before the loop, which then adds items - 1 more: 3 gives "[a, a,
    // a]". A count of 0 gives the same "[a]" as a count of 1.
    std::string list = "[a";
    for (std::size_t i = 1; i < items; ++i) {
        list += ", a";
    }
    return list + "]";
}

// One row of the table: build fills a new, empty fake home, and games holds the lines that
// Described must return for it, in the search's order. An empty games means that the search must
// find nothing. The name is printed when the row fails.
struct Layout {
    const char* name;
    std::function<void(FakeHome&)> build;
    std::vector<std::string> games;
};

// The lambdas here capture nothing, since the path strings they use are at namespace scope. Those
// strings must be defined above the table, because the expected lines are put together from them
// while the table is being initialised.
const Layout kLayouts[] = {
    {"nothing installed", [](FakeHome&) {}, {}},
    {"~/.wine, each program folder, in order",
     [](FakeHome& h) {
         // The three folders are made in the reverse of the expected order, so a search that
         // reported them in order of creation would fail this row.
         h.Game("home/.wine/drive_c/GOG Games/Ostrevane");
         h.Game("home/.wine/drive_c/Program Files (x86)/Ostrevane");
         h.Game(kWine);
     },
     {"wine " + kWine, "wine home/.wine/drive_c/Program Files (x86)/Ostrevane",
      "wine home/.wine/drive_c/GOG Games/Ostrevane"}},
    {"WINEPREFIX before ~/.wine",
     [](FakeHome& h) {
         // The default prefix is made first but expected second, so the order must come from the
         // search's own ranking of its sources.
         h.Game(kWine);
         h.Game("games/prefix/drive_c/Program Files/Ostrevane");
         h.EditPlaces().winePrefix = (h.Root() / "games/prefix").string();
     },
     {"wine games/prefix/drive_c/Program Files/Ostrevane", "wine " + kWine}},
    {"WINEPREFIX naming ~/.wine lists it once",
     [](FakeHome& h) {
         h.Game(kWine);
         // The variable and the default lead to the same folder, and the expected list has one
         // line for it: naming a known prefix again must not repeat its games.
         h.EditPlaces().winePrefix = (h.Root() / "home/.wine").string();
     },
     {"wine " + kWine}},
    {"relative WINEPREFIX is not a prefix",
     [](FakeHome& h) {
         // The game lies just where "rel" would lead if it were joined to the home folder. The
         // empty result shows that a relative value is dropped, not resolved against home.
         h.Game("home/rel/drive_c/Program Files/Ostrevane");
         h.EditPlaces().winePrefix = "rel";
     },
     {}},
    {"names in other cases",
     [](FakeHome& h) { h.File("home/.wine/drive_c/Program Files/OSTREVANE/Bin/ov3init.INI", ""); },
     {"wine home/.wine/drive_c/Program Files/OSTREVANE"}},
    {"a game folder without the settings file, or with a folder in its place",
     [](FakeHome& h) {
         // Each of the three program folders gets a different near miss: a bin folder with no
         // settings file, a folder bearing the settings file's name, and a plain file where the
         // game folder would be. None may be reported, and none may stop the search with an error.
         h.Folder("home/.wine/drive_c/Program Files/Ostrevane/bin");
         h.Folder("home/.wine/drive_c/GOG Games/Ostrevane/bin/OV3Init.ini");
         h.File("home/.wine/drive_c/Program Files (x86)/Ostrevane", "a file");
     },
     {}},
    {"Steam, native",
     [](FakeHome& h) { h.Game(kNativeSteam + "/steamapps/common/Ostrevane"); },
     {"steam " + kNativeSteam + "/steamapps/common/Ostrevane"}},
    {"Steam under $XDG_DATA_HOME",
     [](FakeHome& h) {
         // Both data folders hold a game, but the expected list has the one under the variable's
         // folder alone: an absolute $XDG_DATA_HOME replaces ~/.local/share for Steam and is not
         // searched in addition to it.
         h.Game("data/Steam/steamapps/common/Ostrevane");
         h.Game(kNativeSteam + "/steamapps/common/Ostrevane");
         h.EditPlaces().xdgDataHome = (h.Root() / "data").string();
     },
     {"steam data/Steam/steamapps/common/Ostrevane"}},
    {"Steam, Debian's installation",
     [](FakeHome& h) { h.Game("home/.steam/debian-installation/steamapps/common/Ostrevane"); },
     {"steam home/.steam/debian-installation/steamapps/common/Ostrevane"}},
    {"Steam, Flatpak",
     [](FakeHome& h) {
         h.Game(
             "home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/"
             "Ostrevane");
         // The second root spells the game folder in lower case, and the expected line keeps that
         // spelling: names are matched without regard to case but reported as they stand on the
         // disk.
         h.Game("home/.var/app/com.valvesoftware.Steam/data/Steam/steamapps/common/ostrevane");
     },
     {"steam home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/Ostrevane",
      "steam home/.var/app/com.valvesoftware.Steam/data/Steam/steamapps/common/ostrevane"}},
    {"Steam, Snap",
     [](FakeHome& h) {
         h.Game("home/snap/steam/common/.local/share/Steam/steamapps/common/Ostrevane");
     },
     {"steam home/snap/steam/common/.local/share/Steam/steamapps/common/Ostrevane"}},
    {"one library through three roots (symbolic links) is listed once",
     [](FakeHome& h) {
         h.Game(kNativeSteam + "/steamapps/common/Ostrevane");
         // Link takes the link's place first and its target second. The game can be reached
         // through the real root, the two links and both paths in the library list, yet one line
         // is expected, under the real root's spelling.
         h.Link("home/.steam/steam", kNativeSteam);
         h.Link("home/.steam/root", kNativeSteam);
         h.File(kNativeSteam + "/steamapps/libraryfolders.vdf",
                LibraryFolders({"$ROOT/" + kNativeSteam, "$ROOT/home/.steam/steam"}));
     },
     {"steam " + kNativeSteam + "/steamapps/common/Ostrevane"}},
    {"a library on another drive, listed in libraryfolders.vdf",
     [](FakeHome& h) {
         // The native root has a common folder with no game in it, so the second path in
         // libraryfolders.vdf is the one way to the game.
         h.Folder(kNativeSteam + "/steamapps/common");
         h.File(kNativeSteam + "/steamapps/libraryfolders.vdf",
                LibraryFolders({"$ROOT/" + kNativeSteam, "$ROOT/mnt/games/SteamLibrary"}));
         h.Game("mnt/games/SteamLibrary/steamapps/common/Ostrevane");
     },
     {"steam mnt/games/SteamLibrary/steamapps/common/Ostrevane"}},
    {"the older libraryfolders.vdf layout",
     [](FakeHome& h) {
         // Here a number maps straight to a path, with no block around it. The list also holds a
         // key whose value is no path, which must be passed over without losing the entry after
         // it.
         h.File(kNativeSteam + "/steamapps/libraryfolders.vdf",
                "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
                "\t\"1\"\t\t\"$ROOT/mnt/old\"\n}\n");
         h.Game("mnt/old/steamapps/common/Ostrevane");
     },
     {"steam mnt/old/steamapps/common/Ostrevane"}},
    {"Proton prefix in another library than the game's, after every library's game",
     [](FakeHome& h) {
         h.File(kNativeSteam + "/steamapps/libraryfolders.vdf",
                LibraryFolders({"$ROOT/" + kNativeSteam, "$ROOT/mnt/lib"}));
         h.Game(kNativeSteam + "/steamapps/compatdata/412830/pfx/drive_c/Program Files/Ostrevane");
         // Prefix 20 holds no game, so it adds no line. The two Proton games come after the Steam
         // game although one of them lies in the first library: the search goes through the
         // libraries for games first, and then through them again for prefixes.
         h.Prefix(kNativeSteam + "/steamapps/compatdata/20/pfx");
         h.Game("mnt/lib/steamapps/common/Ostrevane");
         h.Game("mnt/lib/steamapps/compatdata/9/pfx/drive_c/GOG Games/Ostrevane");
     },
     {"steam mnt/lib/steamapps/common/Ostrevane",
      "proton " + kNativeSteam + "/steamapps/compatdata/412830/pfx/drive_c/Program Files/Ostrevane",
      "proton mnt/lib/steamapps/compatdata/9/pfx/drive_c/GOG Games/Ostrevane"}},
    {"Lutris: game files' prefix and program, then ~/Games/*",
     [](FakeHome& h) {
         // This file gives two games, and its prefix is expected before its program although exe
         // stands first in the text. The prefix also lies in ~/Games, which is searched later, and
         // must not appear again from there.
         h.File("home/.config/lutris/games/ostrevane-1.yml",
                "game:\n  exe: $ROOT/elsewhere/Ostrevane/bin/Ostrevane.exe\n"
                "  prefix: $ROOT/home/Games/ostrevane\nsystem: {}\n");
         h.Game("home/Games/ostrevane/drive_c/Program Files/Ostrevane");
         h.Game("elsewhere/Ostrevane");
         // A leading ~ in a prefix stands for the home folder. Being named in a game file puts
         // z-other ahead of a-third, which is found later by listing ~/Games; by name alone the
         // two would come the other way round.
         h.File("home/.local/share/lutris/games/other.yml", "game:\n  prefix: ~/Games/z-other\n");
         h.Game("home/Games/z-other/drive_c/GOG Games/Ostrevane");
         h.Game("home/Games/a-third/drive_c/Program Files/Ostrevane");
     },
     {"lutris home/Games/ostrevane/drive_c/Program Files/Ostrevane", "lutris elsewhere/Ostrevane",
      "lutris home/Games/z-other/drive_c/GOG Games/Ostrevane",
      "lutris home/Games/a-third/drive_c/Program Files/Ostrevane"}},
    // Lutris's usual layout: the program lies inside the game file's own prefix, so one game
    // folder is reached twice.
    {"Lutris: a program inside its own prefix is one install",
     [](FakeHome& h) {
         h.File("home/.config/lutris/games/ostrevane.yml",
                "game:\n  exe: $ROOT/home/Games/ov/drive_c/Program Files/Ostrevane/bin/Ov.exe\n"
                "  prefix: $ROOT/home/Games/ov\n");
         h.Game("home/Games/ov/drive_c/Program Files/Ostrevane");
     },
     {"lutris home/Games/ov/drive_c/Program Files/Ostrevane"}},
    {"Lutris: a program two folders below the game folder",
     [](FakeHome& h) {
         h.File("home/.config/lutris/games/ostrevane.yml",
                "game:\n  exe: $ROOT/elsewhere/Ostrevane/bin/x64/game.exe\n");
         h.Game("elsewhere/Ostrevane");
     },
     {"lutris elsewhere/Ostrevane"}},
    {"Heroic: game settings' winePrefix, native and Flatpak, its prefixes and games",
     [](FakeHome& h) {
         // The settings file holds a plain string, "version", beside the game's object, and the
         // reader has to step over it. The prefix named here also lies in Prefixes/default, which
         // is listed later, so it is reached twice and expected once.
         h.File("home/.config/heroic/GamesConfig/abc.json",
                R"({"abc": {"winePrefix": "$ROOT/home/Games/Heroic/Prefixes/default/Ostrevane",
                 "wineVersion": {"bin": "/usr/bin/wine"}}, "version": "v0"})");
         h.Game("home/Games/Heroic/Prefixes/default/Ostrevane/drive_c/Program Files/Ostrevane");
         h.File("home/.var/app/com.heroicgameslauncher.hgl/config/heroic/GamesConfig/p.json",
                R"({"p": {"winePrefix": "$ROOT/proton-prefix"}})");
         // The setting names proton-prefix, but drive_c lies one level down in pfx. The search has
         // to look there too, and reports the path with pfx in it.
         h.Game("proton-prefix/pfx/drive_c/Program Files/Ostrevane");
         h.Game("home/Games/Heroic/Prefixes/default/Zeta/drive_c/GOG Games/Ostrevane");
         h.Game("home/Games/Heroic/Ostrevane");
     },
     {"heroic home/Games/Heroic/Prefixes/default/Ostrevane/drive_c/Program Files/Ostrevane",
      "heroic proton-prefix/pfx/drive_c/Program Files/Ostrevane",
      "heroic home/Games/Heroic/Prefixes/default/Zeta/drive_c/GOG Games/Ostrevane",
      "heroic home/Games/Heroic/Ostrevane"}},
    {"Bottles, native and Flatpak",
     [](FakeHome& h) {
         h.Game("home/.local/share/bottles/bottles/Games/drive_c/Program Files/Ostrevane");
         h.Game(
             "home/.var/app/com.usebottles.bottles/data/bottles/bottles/B/drive_c/"
             "Program Files/Ostrevane");
     },
     {"bottles home/.local/share/bottles/bottles/Games/drive_c/Program Files/Ostrevane",
      "bottles home/.var/app/com.usebottles.bottles/data/bottles/bottles/B/drive_c/"
      "Program Files/Ostrevane"}},
    {"one install in each origin, in the user guide's order",
     [](FakeHome& h) {
         // The six installs are made in exactly the reverse of the expected order, which is wine,
         // steam, proton, lutris, heroic, bottles. Neither order of creation nor order of path
         // could give that list by chance.
         h.Game(kBottle);
         h.Game("home/Games/Heroic/Prefixes/default/H/drive_c/Program Files/Ostrevane");
         h.Game("home/Games/lutris-prefix/drive_c/Program Files/Ostrevane");
         h.Game(kCompatdata + "5/pfx/drive_c/Program Files/Ostrevane");
         h.Game(kNativeSteam + "/steamapps/common/Ostrevane");
         h.Game(kWine);
     },
     {"wine " + kWine, "steam " + kNativeSteam + "/steamapps/common/Ostrevane",
      "proton " + kCompatdata + "5/pfx/drive_c/Program Files/Ostrevane",
      "lutris home/Games/lutris-prefix/drive_c/Program Files/Ostrevane",
      "heroic home/Games/Heroic/Prefixes/default/H/drive_c/Program Files/Ostrevane",
      "bottles " + kBottle}},
    {"one prefix listed by two launchers counts for the first",
     [](FakeHome& h) {
         h.File("home/.config/lutris/games/g.yml", "game:\n  prefix: $ROOT/home/.wine\n");
         h.Game(kWine);
     },
     {"wine " + kWine}},
    {"an unreadable folder is passed over",
     [](FakeHome& h) {
         h.Game(kWine);
         h.Prefix("home/Games/locked");
         // The lock goes on last, since the prefix has to be made inside the folder first. That
         // prefix holds no game, so the expected list does not depend on whether the folder could
         // be read after all; what counts is that the search goes on and gives the game in
         // ~/.wine.
         h.Lock("home/Games");
     },
     {"wine " + kWine}},
    {"symbolic-link loops",
     [](FakeHome& h) {
         // The loops differ in kind: a link to itself, a link to the folder that holds it, two
         // links to each other, and a pfx that leads back up to the steamapps folder above it. The
         // Bottles game belongs to the last origin searched, so finding it shows that the search
         // came through them.
         h.Link("home/.wine", "home/.wine");
         h.Link("home/Games/loop", "home/Games");
         h.Link("home/Games/a", "home/Games/b");
         h.Link("home/Games/b", "home/Games/a");
         h.Link(kNativeSteam + "/steamapps/compatdata/1/pfx", kNativeSteam + "/steamapps");
         h.Game("home/.local/share/bottles/bottles/B/drive_c/Program Files/Ostrevane");
     },
     {"bottles home/.local/share/bottles/bottles/B/drive_c/Program Files/Ostrevane"}},
    {"malformed VDF, YAML and JSON are passed over",
     [](FakeHome& h) {
         h.File(kNativeSteam + "/steamapps/libraryfolders.vdf", "\"libraryfolders\" { \"0\" {");
         h.File("home/.config/lutris/games/a.yml", "game: [exe: {\n");
         // This file and b.json below parse well but have the wrong shape: text where the game's
         // keys should be, and an array where an object should be. The other three break off or
         // are badly formed. Either kind must cost the search that one file and not the games
         // found elsewhere.
         h.File("home/.config/lutris/games/b.yml", "game: just text\n");
         h.File("home/.config/heroic/GamesConfig/a.json", "{\"a\": {\"winePrefix\": ");
         h.File("home/.config/heroic/GamesConfig/b.json", "[\"winePrefix\"]");
         h.Game(kWine);
     },
     {"wine " + kWine}},
    {"a launcher file of exactly 4 MiB is read",
     [](FakeHome& h) {
         // The library's path is written out from Root() and not as $ROOT, so the text has its
         // final length before it is padded with spaces to exactly the cap. A marker replaced
         // afterwards would change the size and miss the boundary.
         std::string vdf = LibraryFolders({(h.Root() / "mnt/lib").string()});
         vdf.resize(locate::kLauncherFileCap, ' ');
         h.File(kNativeSteam + "/steamapps/libraryfolders.vdf", vdf);
         h.Game("mnt/lib/steamapps/common/Ostrevane");
     },
     {"steam mnt/lib/steamapps/common/Ostrevane"}},
    {"a launcher file over 4 MiB is not read",
     [](FakeHome& h) {
         // The list comes first and the spaces after it, so the file is over the cap by the length
         // of the list. A reader that merely stopped at the cap would still see a complete list
         // and find the game; the empty result shows that the whole file is refused.
         h.File(kNativeSteam + "/steamapps/libraryfolders.vdf",
                LibraryFolders({"$ROOT/mnt/lib"}) + std::string(4 * 1024 * 1024, ' '));
         h.Game("mnt/lib/steamapps/common/Ostrevane");
     },
     {}},
    {"a pipe or a device in the place of a launcher file does not hold the search",
     [](FakeHome& h) {
         // Opening a pipe for reading normally waits until something opens it for writing, and
         // /dev/zero never comes to an end, so a plain open and read would hang on these. The game
         // also creates the steamapps folder that the first pipe needs, as mkfifo makes no parent
         // folders.
         h.Game(kNativeSteam + "/steamapps/common/Ostrevane");
         ::mkfifo((h.Root() / kNativeSteam / "steamapps/libraryfolders.vdf").c_str(), 0600);
         h.Folder("home/.config/lutris/games");
         ::mkfifo((h.Root() / "home/.config/lutris/games/a.yml").c_str(), 0600);
         h.Link("home/.config/heroic/GamesConfig/a.json", "/dev/zero");
         h.Link("home/.steam/steam/steamapps/libraryfolders.vdf", "/dev/zero");
     },
     {"steam " + kNativeSteam + "/steamapps/common/Ostrevane"}},
    {"a Lutris game file past the parse budget (a long flow list) is passed over",
     [](FakeHome& h) {
         // The prefix stands before the long list and a game really lies in it, so using what had
         // been parsed when the budget ran out would add a line for "long". The file must be
         // dropped whole, and b.yml after it must still be read.
         h.File("home/.config/lutris/games/a-long.yml",
                "game:\n  prefix: $ROOT/long\nsystem:\n  env: " +
                    FlowList(locate::kMaxParsedValues) + "\n");
         h.Game("long/drive_c/Program Files/Ostrevane");
         h.File("home/.config/lutris/games/b.yml", "game:\n  prefix: $ROOT/short\n");
         h.Game("short/drive_c/Program Files/Ostrevane");
     },
     {"lutris short/drive_c/Program Files/Ostrevane"}},
    {"a Heroic winePrefix of 4 MB in 2 M parts, under eight names, is passed over at once",
     [](FakeHome& h) {
         const std::string folder = "home/.config/heroic/GamesConfig/";
         // The 64 bytes left free hold the JSON around the path, which takes 25, so the file stays
         // under the cap and is read. With a cap of 4 MiB the path has 4,194,240 bytes in
         // 2,097,120 parts. It is the path that must be refused, before work is done on each of
         // its parts.
         h.File(folder + "a.json", R"({"g": {"winePrefix": ")" +
                                       PathOfParts(locate::kLauncherFileCap - 64) + R"("}})");
         // The seven links and a.json itself make eight names for one large file, so any slow
         // handling of the path would be paid for eight times.
         for (const char* name : {"b", "c", "d", "e", "f", "g", "h"}) {
             h.Link(folder + name + ".json", folder + "a.json");
         }
         h.Game(kBottle);
     },
     {"bottles " + kBottle}},
    {"a library path of 4 MB in libraryfolders.vdf is passed over at once",
     [](FakeHome& h) {
         // The 1024 bytes left free cover the text that LibraryFolders puts around the path, so
         // the file is within the cap and the path itself has to be turned down.
         h.File(kNativeSteam + "/steamapps/libraryfolders.vdf",
                LibraryFolders({PathOfParts(locate::kLauncherFileCap - 1024)}));
         h.Game(kBottle);
     },
     {"bottles " + kBottle}},
    // The entries between the first and the last are links to one folder, which are as quick to
    // make and remove as the folders would be slow.
    {"of a place's folders the first 4096 in byte order are searched",
     [](FakeHome& h) {
         // With a limit of 4096, last is 14096, and the names 10000 to 14096 make 4097 entries,
         // one too many. They all have five digits, so byte order is the same as number order and
         // 14096 is the one left out. Its game is real and must be missing from the result.
         const std::size_t last = 10000 + locate::kMaxFoldersPerPlace;
         h.Folder("filler");
         for (std::size_t i = 10001; i < last; ++i) {
             h.Link(kCompatdata + std::to_string(i), "filler");
         }
         h.Game(kCompatdata + "10000/pfx/drive_c/GOG Games/Ostrevane");
         h.Game(kCompatdata + std::to_string(last) + "/pfx/drive_c/GOG Games/Ostrevane");
     },
     {"proton " + kCompatdata + "10000/pfx/drive_c/GOG Games/Ostrevane"}},
    {"of a folder's launcher files the first 256 in byte order are read",
     [](FakeHome& h) {
         const std::string games = "home/.config/lutris/games/";
         // With a limit of 256, last is 1256, and the files 1000.yml to 1256.yml are 257, one past
         // the limit. Equal digit counts keep byte order and number order the same. The filler
         // names a program with no game folder around it, so the files between add no lines.
         const std::size_t last = 1000 + locate::kMaxLauncherFiles;
         h.File(games + "1000.yml", "game:\n  prefix: $ROOT/first\n");
         h.File("filler.yml", "game:\n  exe: /x.exe\n");
         for (std::size_t i = 1001; i < last; ++i) {
             h.Link(games + std::to_string(i) + ".yml", "filler.yml");
         }
         h.File(games + std::to_string(last) + ".yml", "game:\n  prefix: $ROOT/last\n");
         h.Game("first/drive_c/Program Files/Ostrevane");
         h.Game("last/drive_c/Program Files/Ostrevane");
     },
     {"lutris first/drive_c/Program Files/Ostrevane"}},
};

TEST(FindGames, FakeHomes) {
    for (const Layout& layout : kLayouts) {
        // The fake home is made inside the loop, so each row starts with an empty one and its own
        // search places, and no row can see another's folders or settings.
        FakeHome home;
        layout.build(home);
        EXPECT_EQ(Described(home, locate::FindGames(home.Places())), layout.games) << layout.name;
    }
}

// An install found through the Steam installed as a Flatpak says so, wherever its library lies;
// one a native Steam reaches first is the native Steam's.
TEST(FindGames, TellsTheInstallsOfAFlatpakSteam) {
    // Some of the builders below capture this string by reference. They are run further down in
    // this same test, while the string still exists.
    const std::string flatpak = "home/.var/app/com.valvesoftware.Steam/.local/share/Steam";
    const struct {
        const char* name;
        std::function<void(FakeHome&)> build;
        std::vector<bool> flatpak;  // of each game found, in order
    } cases[] = {
        {"native",
         [](FakeHome& h) { h.Game(kNativeSteam + "/steamapps/common/Ostrevane"); },
         {false}},
        {"a Flatpak's library and Proton prefix",
         [&](FakeHome& h) {
             h.Game(flatpak + "/steamapps/common/Ostrevane");
             h.Game(flatpak + "/steamapps/compatdata/9/pfx/drive_c/Program Files/Ostrevane");
         },
         {true, true}},
        {"the Flatpak's data root",
         [](FakeHome& h) {
             h.Game("home/.var/app/com.valvesoftware.Steam/data/Steam/steamapps/common/Ostrevane");
         },
         {true}},
        {"a library on another drive that the Flatpak lists",
         [&](FakeHome& h) {
             h.File(flatpak + "/steamapps/libraryfolders.vdf", LibraryFolders({"$ROOT/mnt/lib"}));
             h.Game("mnt/lib/steamapps/common/Ostrevane");
             h.Game("mnt/lib/steamapps/compatdata/9/pfx/drive_c/GOG Games/Ostrevane");
         },
         {true, true}},
        {"a library both list, the native Steam first",
         [&](FakeHome& h) {
             // Both Steams list the same library, and the expected result is a single false: the
             // native root is searched first and claims the game, and the Flatpak's later route to
             // it neither adds a second entry nor changes the flag.
             h.File(kNativeSteam + "/steamapps/libraryfolders.vdf",
                    LibraryFolders({"$ROOT/mnt/lib"}));
             h.File(flatpak + "/steamapps/libraryfolders.vdf", LibraryFolders({"$ROOT/mnt/lib"}));
             h.Game("mnt/lib/steamapps/common/Ostrevane");
         },
         {false}},
    };
    for (const auto& c : cases) {
        FakeHome home;
        c.build(home);
        // Comparing the whole vector checks the number of games too, so an install that is missed
        // or listed twice fails even when the flags that remain are right.
        std::vector<bool> found;
        for (const locate::GameInstall& install : locate::FindGames(home.Places())) {
            found.push_back(install.flatpak);
        }
        EXPECT_EQ(found, c.flatpak) << c.name;
    }
}

// The prefixes found feed the picker: each once, in the search's order, Proton's at their pfx.
TEST(Search, ListsPrefixesInOrder) {
    FakeHome home;
    home.Prefix("home/.wine");
    home.Prefix("home/Games/lutris-prefix");
    // This link in ~/Games leads to a prefix that the wine origin has already given, so no second
    // line is expected for it under lutris.
    home.Link("home/Games/same-again", "home/.wine");
    home.Prefix(kNativeSteam + "/steamapps/compatdata/7/pfx");
    // A pfx folder alone does not make a prefix, and neither does the bare folder in ~/Games
    // below: without a drive_c they must stay out of the list.
    home.Folder(kNativeSteam + "/steamapps/compatdata/8/pfx");  // never started: no drive_c
    home.Prefix("home/.local/share/bottles/bottles/B");
    home.Folder("home/Games/not-a-prefix");
    EXPECT_EQ(
        Described(home, locate::Search(home.Places()).prefixes),
        (std::vector<std::string>{
            "wine home/.wine", "proton " + kNativeSteam + "/steamapps/compatdata/7/pfx",
            "lutris home/Games/lutris-prefix", "bottles home/.local/share/bottles/bottles/B"}));
}

// Past its time budget the search looks no further and gives what it found by then: nothing,
// with no time at all.
TEST(Search, StopsAtItsTimeBudget) {
    FakeHome home;
    home.Game(kWine);
    home.Prefix("home/Games/lutris-prefix");
    // The same home is searched first with the default budget, which shows that there is something
    // to find. Otherwise the empty results below could come from a faulty layout and not from the
    // budget.
    EXPECT_EQ(Described(home, locate::FindGames(home.Places())),
              std::vector<std::string>{"wine " + kWine});
    const locate::SearchResult found = locate::Search(home.Places(), std::chrono::milliseconds(0));
    EXPECT_TRUE(found.games.empty());
    EXPECT_TRUE(found.prefixes.empty());
}

// The budget is the search's own processor time: a search held off the processor (a busy
// machine, a slow disk) goes on past the budget on the clock, up to kSearchClockFactor times it.
// Asleep, the thread uses next to no processor time while the clock runs.
TEST(Search, ItsDeadlineIsProcessorTimeOrFiveTimesOnTheClock) {
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds budget{200};
    const Clock::time_point before = Clock::now();
    // The deadline takes its own start time somewhere between before and after. Limits counted
    // from before are therefore the earliest it can have, and limits counted from after the
    // latest; each check below uses the side that holds whatever the exact start was.
    const locate::Deadline deadline(budget);
    const Clock::time_point after = Clock::now();
    const Clock::time_point clockEnd = before + budget * locate::kSearchClockFactor;

    // Counted from after, this wakes once the budget has surely run out on the clock, 200 ms in,
    // but well short of the clock's own end at 1000 ms with a factor of 5. The thread has slept
    // meanwhile, so its processor time is still far below the budget.
    std::this_thread::sleep_until(after + budget);
    // The answer is taken before the clock is read again. If the clock is then still short of
    // clockEnd, it was so during this call too, and the deadline had no cause to have passed; on a
    // machine that held the thread up longer, the check is skipped.
    const bool passedOnTheClock = deadline.Passed();
    // Only where the machine did not hold the thread up till the clock's own end.
    if (Clock::now() < clockEnd) {
        EXPECT_FALSE(passedOnTheClock) << "stopped once the clock ran past the budget";
    }
    // Sleeping until the latest possible clock end makes the second check hold on any machine,
    // however late the thread wakes.
    std::this_thread::sleep_until(after + budget * locate::kSearchClockFactor);
    EXPECT_TRUE(deadline.Passed()) << "still going at five times the budget on the clock";
}

// Without a home folder (or with relative values) nothing is looked for below the working
// folder, even where it holds every place.
TEST(FindGames, NeverBelowTheWorkingFolder) {
    // The games lie where the default places and the relative values below would lead if they were
    // resolved against the working folder, so any path not checked for being absolute would turn
    // up a game here.
    FakeHome work;
    for (const char* place :
         {"drive_c/Program Files/Ostrevane", ".wine/drive_c/Program Files/Ostrevane",
          "Steam/steamapps/common/Ostrevane", ".local/share/Steam/steamapps/common/Ostrevane",
          "Games/p/drive_c/Program Files/Ostrevane", "rel/drive_c/Program Files/Ostrevane"}) {
        work.Game(place);
    }
    work.File("lutris/games/g.yml", "game:\n  prefix: rel\n  exe: Ostrevane/x.exe\n");
    // The working folder belongs to the whole process, so the old one is put back straight after
    // the search, before the result is checked and before the fake home goes out of scope.
    const fs::path before = fs::current_path();
    fs::current_path(work.Root());
    const std::vector<locate::GameInstall> found =
        locate::FindGames({"", "rel", "relative-data", "relative-config"});
    fs::current_path(before);
    // The message after << is evaluated only when the check fails, which means that found has an
    // entry, so front() is never called on an empty list.
    EXPECT_TRUE(found.empty()) << found.front().gameFolder;
}

TEST(SearchPlaces, XdgFoldersOnlyWhenAbsolute) {
    // An unset, an empty and a relative value must all give the default below the home folder; an
    // absolute one is taken as it stands, with nothing appended.
    const struct {
        std::optional<std::string> value;
        std::string configHome;
    } cases[] = {
        {std::nullopt, "/h/.config"},
        {"", "/h/.config"},
        {"relative/config", "/h/.config"},
        {"/etc/xdg-user", "/etc/xdg-user"},
    };
    for (const auto& c : cases) {
        // The same value goes into both XDG fields, so each row tests ConfigHome and DataHome
        // together. The expected data folder follows from the config one: the default /h/.config
        // pairs with /h/.local/share, and an absolute value is expected unchanged from both.
        const locate::SearchPlaces places{"/h", std::nullopt, c.value, c.value};
        EXPECT_EQ(locate::ConfigHome(places), c.configHome) << c.value.value_or("(unset)");
        EXPECT_EQ(locate::DataHome(places).string(),
                  c.configHome == "/h/.config" ? "/h/.local/share" : c.configHome);
    }
}

}  // namespace
