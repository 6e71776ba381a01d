// What the search notes of the places it looks at, one layout a row: each row's place must be
// noted with its finding, so that "not found" can be explained.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "locate/game_search_linux.h"
#include "locate/search_note.h"
#include "locate/steam_app_id_linux.h"
#include "tests/support/fake_home.h"

namespace {

using locate::Finding;
using testing_support::FakeHome;
namespace fs = std::filesystem;

// This and kWine are built at program start, in order of definition, and kCases copies them into
// its place fields, so both must stay above that table.
const std::string kSteamApps = "home/.local/share/Steam/steamapps";
const std::string kWine = "home/.wine/drive_c/Program Files/Ostrevane";

// One layout and the note it must bring: build fills a fresh fake home, and the search that
// follows must note place with finding.
struct NoteCase {
    const char* name;
    std::function<void(FakeHome&)> build;
    // Compared as a path, with no links resolved, so a row about a symbolic link names the link
    // and not its target.
    std::string place;  // relative to the fake home's root
    Finding finding;
    // For root the row is skipped, since the locked folder would still open and no Unreadable note
    // would come.
    bool needsPermissions = false;  // root reads every folder
};

// The text is well formed and takes 8 bytes a pair, so 70000 pairs make about 560 KB: far below 4
// MiB, which leaves the number of pairs as the bound that is met, not the file size.
std::string ManyPairs(std::size_t count) {
    std::string vdf = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < count; ++i) {
        vdf += "\"k\" \"v\"\n";
    }
    return vdf + "}\n";
}

// A libraryfolders.vdf listing count libraries.
std::string ManyLibraries(std::size_t count) {
    std::string vdf = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < count; ++i) {
        // Each library gets a path of its own, such as "/nowhere/0" for the first, so the count
        // stays the same even if equal paths are merged.
        vdf +=
            "\"" + std::to_string(i) + "\" { \"path\" \"/nowhere/" + std::to_string(i) + "\" }\n";
    }
    return vdf + "}\n";
}

// count entries in folder, all symbolic links to one target: quicker to make than copies.
void ManyLinks(FakeHome& h, const std::string& folder, std::size_t count, const char* suffix,
               const std::string& target) {
    for (std::size_t i = 0; i < count; ++i) {
        // The number makes each name unique, and the suffix lets the entries pass for launcher
        // files, as in 0.yml, 1.yml.
        h.Link(folder + "/" + std::to_string(i) + suffix, target);
    }
}

// A row asks only that its note is among those kept. Other places may leave notes too, so a layout
// needs nothing beyond what its own finding depends on.
const NoteCase kCases[] = {
    {"a game found", [](FakeHome& h) { h.Game(kWine); }, kWine, Finding::Game},
    {"a prefix without the game", [](FakeHome& h) { h.Prefix("home/.wine"); }, "home/.wine",
     Finding::NoGame},
    {"WINEPREFIX naming nothing",
     [](FakeHome& h) { h.EditPlaces().winePrefix = (h.Root() / "nowhere").string(); }, "nowhere",
     Finding::Missing},
    {"a folder that is no prefix", [](FakeHome& h) { h.Folder("home/Games/not-a-prefix"); },
     "home/Games/not-a-prefix", Finding::Missing},
    {"a game folder without its settings file", [](FakeHome& h) { h.Folder(kWine + "/bin"); },
     kWine, Finding::Missing},
    {"a prefix reached twice",
     [](FakeHome& h) {
         h.Prefix("home/.wine");
         // Both names lead to one folder, and the note is expected on the link, so the row also
         // relies on home/.wine being looked at before home/Games.
         h.Link("home/Games/again", "home/.wine");
     },
     "home/Games/again", Finding::SeenBefore},
    {"a symbolic-link loop", [](FakeHome& h) { h.Link("home/.wine", "home/.wine"); }, "home/.wine",
     Finding::Unreadable},
    {"a folder without permission",
     [](FakeHome& h) {
         h.Prefix("home/Games/p");
         // Locked last, because the prefix could not be created inside a folder that no longer
         // gives access.
         h.Lock("home/Games");
     },
     "home/Games", Finding::Unreadable, true},
    {"a malformed libraryfolders.vdf",
     [](FakeHome& h) {
         // Two blocks are opened and neither is closed, so the text ends in the middle of the
         // structure.
         h.File(kSteamApps + "/libraryfolders.vdf", "\"libraryfolders\" { \"0\" {");
     },
     kSteamApps + "/libraryfolders.vdf", Finding::Malformed},
    {"a libraryfolders.vdf without libraries",
     [](FakeHome& h) { h.File(kSteamApps + "/libraryfolders.vdf", "\"other\" { }"); },
     kSteamApps + "/libraryfolders.vdf", Finding::Malformed},
    {"a libraryfolders.vdf of too many pairs",
     [](FakeHome& h) { h.File(kSteamApps + "/libraryfolders.vdf", ManyPairs(70000)); },
     kSteamApps + "/libraryfolders.vdf", Finding::OverBound},
    {"a libraryfolders.vdf over 4 MiB",
     [](FakeHome& h) {
         // Nothing but spaces, 5 MiB of them: the size alone has to bring the finding, as there is
         // no pair or block to object to.
         h.File(kSteamApps + "/libraryfolders.vdf", std::string(5 * 1024 * 1024, ' '));
     },
     kSteamApps + "/libraryfolders.vdf", Finding::OverSizeCap},
    {"a pipe in the place of libraryfolders.vdf",
     [](FakeHome& h) {
         // The folder comes first because mkfifo makes no parent folders. Nobody writes to this
         // pipe, so a search that opened it for plain reading would block; the note must be the
         // one for a file that is not there.
         h.Folder(kSteamApps);
         ::mkfifo((h.Root() / kSteamApps / "libraryfolders.vdf").c_str(), 0600);
     },
     kSteamApps + "/libraryfolders.vdf", Finding::Missing},
    {"one library through two roots",
     [](FakeHome& h) {
         h.Folder(kSteamApps);
         // The second root resolves to the Steam folder that already holds steamapps, so the
         // library is one and the note belongs to the link.
         h.Link("home/.steam/steam", "home/.local/share/Steam");
     },
     "home/.steam/steam", Finding::SeenBefore},
    {"a libraryfolders.vdf of more libraries than are taken",
     [](FakeHome& h) {
         // One library more than the bound, the smallest list that goes over it. The note is
         // expected on the file, not on the library left out.
         h.File(kSteamApps + "/libraryfolders.vdf", ManyLibraries(locate::kMaxPathsPerFile + 1));
     },
     kSteamApps + "/libraryfolders.vdf", Finding::OverBound},
    {"a place of as many folders as are taken",
     [](FakeHome& h) {
         h.Folder("filler");
         // Exactly the bound, not one more: a place counts as OverBound as soon as it is full. The
         // target lies outside home, so the links are the only entries added to compatdata.
         ManyLinks(h, kSteamApps + "/compatdata", locate::kMaxFoldersPerPlace, "", "filler");
     },
     kSteamApps + "/compatdata", Finding::OverBound},
    {"a folder of as many launcher files as are read",
     [](FakeHome& h) {
         h.File("filler.yml", "game:\n  prefix: /p\n");
         // As with compatdata, reaching the bound is enough. The file behind the links is kept out
         // of the games folder so that it does not add to the count.
         ManyLinks(h, "home/.config/lutris/games", locate::kMaxLauncherFiles, ".yml", "filler.yml");
     },
     "home/.config/lutris/games", Finding::OverBound},
    {"a Lutris game file that is not YAML",
     [](FakeHome& h) { h.File("home/.config/lutris/games/a.yml", "game: [exe: {\n"); },
     "home/.config/lutris/games/a.yml", Finding::Malformed},
    {"a Lutris game file past the parse budget",
     [](FakeHome& h) {
         std::string list = "game:\n  env: [a";
         // The list starts with one value and gains kMaxParsedValues more, so it passes the budget
         // by itself, whatever the keys around it count for.
         for (std::size_t i = 0; i < locate::kMaxParsedValues; ++i) {
             list += ", a";
         }
         // The closing bracket keeps the YAML well formed; without it the file could be noted as
         // Malformed instead of OverBound.
         h.File("home/.config/lutris/games/a.yml", list + "]\n");
     },
     "home/.config/lutris/games/a.yml", Finding::OverBound},
    {"a Lutris game file naming no game",
     [](FakeHome& h) { h.File("home/.config/lutris/games/a.yml", "system: {}\n"); },
     "home/.config/lutris/games/a.yml", Finding::NoGame},
    {"a Lutris game file reached by a second name",
     [](FakeHome& h) {
         h.File("home/.config/lutris/games/a.yml", "game:\n  prefix: /p\n");
         // The note is expected on b.yml, which holds only while a.yml is taken first.
         h.Link("home/.config/lutris/games/b.yml", "home/.config/lutris/games/a.yml");
     },
     "home/.config/lutris/games/b.yml", Finding::SeenBefore},
    {"a Heroic file that is not a JSON object",
     [](FakeHome& h) { h.File("home/.config/heroic/GamesConfig/a.json", "[1, 2]"); },
     "home/.config/heroic/GamesConfig/a.json", Finding::Malformed},
    {"a launcher's folder that is missing", [](FakeHome&) {}, "home/.local/share/bottles/bottles",
     Finding::Missing},
};

bool Noted(const FakeHome& home, const locate::SearchResult& result, const std::string& place,
           Finding finding) {
    // Place and finding must match in the same note; the detail text is left unchecked.
    return std::ranges::any_of(result.notes, [&](const locate::SearchNote& note) {
        return note.place == home.Root() / place && note.finding == finding;
    });
}

// One line a note, used in failure messages to show what was noted instead.
std::string Listed(const locate::SearchResult& result) {
    std::string lines;
    for (const locate::SearchNote& note : result.notes) {
        lines += note.place.string() + ": " + std::string(locate::FindingName(note.finding)) + " " +
                 note.detail + "\n";
    }
    return lines;
}

TEST(SearchNotes, EachPlaceWithWhatCameOfIt) {
    for (const NoteCase& c : kCases) {
        if (c.needsPermissions && ::geteuid() == 0) {
            continue;
        }
        // A new home for each row, so that no layout leaks into the next one.
        FakeHome home;
        c.build(home);
        const locate::SearchResult result =
            locate::Search(home.Places(), locate::kSearchTimeBudget, locate::Notes::Keep);
        // EXPECT rather than ASSERT, so that one run reports each failing row.
        EXPECT_TRUE(Noted(home, result, c.place, c.finding))
            << c.name << ": no note \"" << locate::FindingName(c.finding) << "\" on " << c.place
            << " among\n"
            << Listed(result);
    }
}

// Notes are kept only when asked for; the search finds the same either way.
TEST(SearchNotes, NoneUnlessAskedFor) {
    FakeHome home;
    home.Game(kWine);
    // A lone open brace is malformed, which gives the search something to note besides the game.
    home.File(kSteamApps + "/libraryfolders.vdf", "{");
    const locate::SearchResult plain = locate::Search(home.Places());
    const locate::SearchResult noted =
        locate::Search(home.Places(), locate::kSearchTimeBudget, locate::Notes::Keep);
    EXPECT_TRUE(plain.notes.empty());
    EXPECT_FALSE(noted.notes.empty());
    EXPECT_EQ(plain.games, noted.games);
    EXPECT_EQ(plain.prefixes, noted.prefixes);
}

// A search out of time says so once, at the first place it did not look into.
TEST(SearchNotes, TheTimeBoundOnce) {
    FakeHome home;
    home.Game(kWine);
    home.Prefix("home/Games/p");
    // With a budget of zero the time is up before the first place, home/.wine. The prefix under
    // home/Games is a further place that must not bring a second note.
    const locate::SearchResult result =
        locate::Search(home.Places(), std::chrono::milliseconds(0), locate::Notes::Keep);
    // Must stop the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(result.notes.empty());
    EXPECT_EQ(result.notes.front().finding, Finding::OverBound);
    EXPECT_EQ(result.notes.front().place, home.Root() / "home/.wine");
    EXPECT_EQ(std::ranges::count(result.notes, Finding::OverBound, &locate::SearchNote::finding), 1)
        << Listed(result);
}

// The id is the folder name right after compatdata: 412830 in the first row. It is refused when it
// is not a number (x9), when the parent has another name, or when the origin is not ProtonPrefix,
// even if the path would fit.
TEST(SteamAppId, FromTheProtonPrefixPath) {
    const struct {
        locate::Origin origin;
        const char* folder;
        std::optional<std::string> id;
    } cases[] = {
        {locate::Origin::ProtonPrefix,
         "/l/steamapps/compatdata/412830/pfx/drive_c/Program Files (x86)/Ostrevane", "412830"},
        {locate::Origin::ProtonPrefix, "/l/steamapps/compatdata/9/pfx/drive_c/GOG Games/ostrevane",
         "9"},
        {locate::Origin::ProtonPrefix, "/l/steamapps/other/9/pfx/drive_c/GOG Games/Ostrevane",
         std::nullopt},
        {locate::Origin::ProtonPrefix, "/l/steamapps/compatdata/x9/pfx/drive_c/P/Ostrevane",
         std::nullopt},
        {locate::Origin::Heroic, "/h/compatdata/9/pfx/drive_c/Program Files/Ostrevane",
         std::nullopt},
        {locate::Origin::SteamLibrary, "/l/steamapps/common/Ostrevane", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(locate::SteamAppId({c.origin, c.folder}), c.id) << c.folder;
    }
}

}  // namespace
