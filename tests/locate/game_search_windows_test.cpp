// The search of Steam's libraries on Windows over fake layouts, one a row: which game folders it
// finds, in which order. Each case runs in a Wine prefix of its own, whose D: drive is an empty
// folder of the case's (scripts/run_in_own_wine_prefix.sh), and whose registry it may change.
#include "locate/game_search_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "locate/origins.h"
#include "tests/support/fake_steam_windows.h"

namespace {

namespace fs = std::filesystem;
using locate::Finding;

using testing_support::AsSteamWritesIt;
using testing_support::FakeSteam;
using testing_support::LibraryFolders;
using testing_support::SteamRegistry;

// Paths here carry the placeholders $C and $D. Wide and Expanded put the real folders in before a
// path reaches the search, the registry or a file, and Described turns what was found back into
// placeholders, so the expected lines can be plain constants.
const std::string kSteam = "$C\\Steam";
const std::string kVdf = kSteam + "\\steamapps\\libraryfolders.vdf";
// Begins with a backslash so that it can be appended to any library path: kSteam + kGame is
// $C\Steam\steamapps\common\Ostrevane.
const std::string kGame = "\\steamapps\\common\\Ostrevane";

// Steam at kSteam, named by SteamPath as Steam writes it, its own folder holding the game.
void SteamWithGame(FakeSteam& h) {
    h.Game(kSteam + kGame);
    // SteamPath gets Steam's own spelling, lower case with forward slashes. The search keeps that
    // case and turns the slashes, which is why rows built on this expect $C\steam, while rows that
    // set the path with Wide expect $C\Steam.
    h.Places().steamPath = AsSteamWritesIt(h.Wide(kSteam));
}

// Gives one line per install, the origin's name, a space and the folder, in the order the search
// returned them. Comparing the result with a list therefore checks order and repeats as well as
// which folders were found.
std::vector<std::string> Described(const FakeSteam& h,
                                   const std::vector<locate::GameInstall>& games) {
    std::vector<std::string> lines;
    for (const locate::GameInstall& game : games) {
        lines.push_back(std::string(locate::OriginName(game.origin)) + " " +
                        h.Described(game.gameFolder));
    }
    return lines;
}

// An absolute path of about that many bytes, all of it one-letter parts; with forward slashes,
// which libraryfolders.vdf need not escape.
std::string PathOfParts(std::size_t bytes) {
    std::string path = "C:";
    // Adds two bytes at a time and never goes past the size asked for: for 7 it stops at "C:/a/a",
    // which is 6 bytes, and for an even size from 2 up it gives exactly that many. Below 4 only
    // "C:" is left.
    while (path.size() + 2 <= bytes) {
        path += "/a";
    }
    return path;
}

// One row of the table: build sets up the places and files before the search runs, and games is
// the complete result expected, so an empty list says that nothing may be found.
struct Layout {
    const char* name;
    // Holds either a lambda or SteamWithGame itself, for the rows that need nothing more than that
    // layout.
    std::function<void(FakeSteam&)> build;
    std::vector<std::string> games;
};

const Layout kLayouts[] = {
    {"no Steam at all", [](FakeSteam&) {}, {}},
    {"Steam's own folder, from SteamPath as Steam writes it",
     SteamWithGame,
     {"steam $C\\steam\\steamapps\\common\\Ostrevane"}},
    {"InstallPath when there is no SteamPath",
     [](FakeSteam& h) {
         h.Game(kSteam + kGame);
         h.Places().steamInstallPath = h.Wide(kSteam);
     },
     {"steam $C\\Steam\\steamapps\\common\\Ostrevane"}},
    {"SteamPath before InstallPath",
     [](FakeSteam& h) {
         h.Game(kSteam + kGame);
         // The game lies in both folders, so a search that also looked at InstallPath, or
         // preferred it, would show it in the result.
         h.Game("$C\\Old Steam" + kGame);
         h.Places().steamPath = h.Wide(kSteam);
         h.Places().steamInstallPath = h.Wide("$C\\Old Steam");
     },
     {"steam $C\\Steam\\steamapps\\common\\Ostrevane"}},
    {"an empty SteamPath counts as none",
     [](FakeSteam& h) {
         h.Game(kSteam + kGame);
         // An empty text is still a value that is set, unlike a missing one. A search that only
         // asked whether SteamPath is there would stop here and never come to InstallPath.
         h.Places().steamPath = L"";
         h.Places().steamInstallPath = h.Wide(kSteam);
     },
     {"steam $C\\Steam\\steamapps\\common\\Ostrevane"}},
    {"a library on D: after Steam's own folder",
     [](FakeSteam& h) {
         SteamWithGame(h);
         // D: is listed before Steam's own folder, yet Steam's own must come first in the result.
         // It must not come a second time either, though the list spells it $C\Steam and SteamPath
         // $C\steam.
         h.File(kVdf, LibraryFolders({"$D\\SteamLibrary", kSteam}));
         h.Game("$D\\SteamLibrary" + kGame);
     },
     {"steam $C\\steam\\steamapps\\common\\Ostrevane",
      "steam $D\\SteamLibrary\\steamapps\\common\\Ostrevane"}},
    {"libraries in the order libraryfolders.vdf lists them",
     [](FakeSteam& h) {
         h.Places().steamPath = h.Wide(kSteam);
         h.Folder(kSteam + "\\steamapps");
         // Zeta, Alpha, Beta is sorted neither by name nor by drive, so only the order of the list
         // can give the expected result. Steam's own folder is listed too but holds no game, and
         // adds no line.
         h.File(kVdf, LibraryFolders({kSteam, "$D\\Zeta", "$C\\Alpha", "$D\\Beta"}));
         for (const char* library : {"$D\\Zeta", "$C\\Alpha", "$D\\Beta"}) {
             h.Game(library + kGame);
         }
     },
     {"steam $D\\Zeta\\steamapps\\common\\Ostrevane",
      "steam $C\\Alpha\\steamapps\\common\\Ostrevane",
      "steam $D\\Beta\\steamapps\\common\\Ostrevane"}},
    {"the older libraryfolders.vdf layout",
     [](FakeSteam& h) {
         h.Places().steamPath = h.Wide(kSteam);
         // In this layout a numbered key holds the path itself instead of a block with a "path" in
         // it. TimeNextStatsReport stands beside the libraries with a text value as well, and must
         // not be taken for one. The four backslashes become two in the file and one in the path,
         // as C++ and the file format each escape them.
         h.File(kVdf,
                "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n"
                "\t\"1\"\t\t\"$D\\\\Old\"\n}\n");
         h.Game("$D\\Old" + kGame);
     },
     {"steam $D\\Old\\steamapps\\common\\Ostrevane"}},
    {"names in other cases, the game folder's as its folder spells it",
     [](FakeSteam& h) {
         // The folders and the settings file are all spelled unlike what the search asks for, and
         // must still match. In the result steamapps and common have the search's own spelling,
         // and only the last part, OSTREVANE, is read from the disk.
         h.File(kSteam + "\\SteamApps\\Common\\OSTREVANE\\Bin\\ov3init.INI", "");
         h.File(kVdf, LibraryFolders({"$D\\Library"}));
         h.Game("$D\\Library\\steamapps\\common\\ostrevane");
         h.Places().steamPath = h.Wide(kSteam);
     },
     {"steam $C\\Steam\\steamapps\\common\\OSTREVANE",
      "steam $D\\Library\\steamapps\\common\\ostrevane"}},
    {"each library once: Steam's own listed, one listed twice, in another case, with slashes",
     [](FakeSteam& h) {
         SteamWithGame(h);
         h.Game("$D\\Lib" + kGame);
         // The placeholder is expanded before the slashes are turned, so that the backslashes of
         // the real path are turned too. The closing slash stays, as one more way to spell the
         // same library.
         std::string slashed = h.Expanded("$D\\Lib\\");
         std::replace(slashed.begin(), slashed.end(), '\\', '/');
         // Five entries, one new library: the first and last are Steam's own folder, and the
         // middle three are all $D\Lib. The spelling met first is the one reported.
         h.File(kVdf, LibraryFolders({kSteam, "$D\\Lib", "$D\\LIB", slashed, "$C\\STEAM"}));
     },
     {"steam $C\\steam\\steamapps\\common\\Ostrevane",
      "steam $D\\Lib\\steamapps\\common\\Ostrevane"}},
    {"libraries that are not there, not folders, relative or not UTF-8 are passed over",
     [](FakeSteam& h) {
         SteamWithGame(h);
         h.File("$C\\A file\\steamapps", "not a folder");
         // Here common lies directly in the library without steamapps above it, so the game
         // folder's name alone must not be enough.
         h.Folder("$C\\No steamapps\\common\\Ostrevane\\bin");
         h.Game("$D\\Lib" + kGame);
         h.Game("$C\\Relative" + kGame);
         // "\Relative" names no drive, and "C:Relative" starts from the current folder of drive
         // C:, so neither is absolute on Windows. The byte E9 opens a sequence of three bytes in
         // UTF-8 but is the last of its path, which makes the text invalid. The good library comes
         // last, to show that none of the entries before it ends the search.
         h.File(kVdf, LibraryFolders({"$C\\Gone", "$C\\A file", "$C\\No steamapps", "Relative",
                                      "\\Relative", "C:Relative", "$D\\Caf\xE9", "$D\\Lib"}));
     },
     {"steam $C\\steam\\steamapps\\common\\Ostrevane",
      "steam $D\\Lib\\steamapps\\common\\Ostrevane"}},
    {"a game folder without the settings file, or with a folder in its place",
     [](FakeSteam& h) {
         h.Places().steamPath = h.Wide(kSteam);
         // Three ways to lack the settings file: Steam's own folder has bin with nothing in it,
         // $D\Lib has a folder named OV3Init.ini, and $D\Other has a file where the game folder
         // should be. None may count as an install.
         h.Folder(kSteam + kGame + "\\bin");
         h.File(kVdf, LibraryFolders({"$D\\Lib", "$D\\Other"}));
         h.Folder("$D\\Lib" + kGame + "\\bin\\OV3Init.ini");
         h.File("$D\\Other" + kGame, "a file");
     },
     {}},
    {"a malformed libraryfolders.vdf: Steam's own folder alone",
     [](FakeSteam& h) {
         SteamWithGame(h);
         h.Game("$D\\Lib" + kGame);
         // The path is complete when the text breaks off, with both closing braces missing. As
         // $D\Lib does hold the game, it would show up if what was read before the error were
         // used.
         h.File(kVdf, "\"libraryfolders\" { \"0\" { \"path\" \"$D\\\\Lib\"");
     },
     {"steam $C\\steam\\steamapps\\common\\Ostrevane"}},
    {"a libraryfolders.vdf of exactly 4 MiB is read",
     [](FakeSteam& h) {
         h.Places().steamPath = h.Wide(kSteam);
         std::string vdf = h.Expanded(LibraryFolders({"$D\\Lib"}));
         // The placeholders are expanded first, because that may change the length, and then
         // spaces fill the text up to exactly the cap. Blanks after the last brace mean nothing to
         // the format, so only the size is put to the test.
         vdf.resize(locate::kLauncherFileCap, ' ');
         h.File(kVdf, vdf);
         h.Game("$D\\Lib" + kGame);
     },
     {"steam $D\\Lib\\steamapps\\common\\Ostrevane"}},
    {"a libraryfolders.vdf over 4 MiB is not read",
     [](FakeSteam& h) {
         SteamWithGame(h);
         // The cap's worth of spaces comes on top of a valid listing, so the file is too large by
         // the length of that listing. Only its size can keep $D\Lib out.
         h.File(kVdf, LibraryFolders({"$D\\Lib"}) + std::string(locate::kLauncherFileCap, ' '));
         h.Game("$D\\Lib" + kGame);
     },
     {"steam $C\\steam\\steamapps\\common\\Ostrevane"}},
    {"a folder in the place of libraryfolders.vdf",
     [](FakeSteam& h) {
         SteamWithGame(h);
         h.Folder(kVdf);
     },
     {"steam $C\\steam\\steamapps\\common\\Ostrevane"}},
    {"of the libraries listed the first 64 are taken",
     [](FakeSteam& h) {
         h.Places().steamPath = h.Wide(kSteam);
         // 63 entries for $C\Gone make $D\Last the 64th and $D\Past the 65th. The 63 are one and
         // the same missing folder, so the row also shows that entries count as listed, repeated
         // and missing ones included; counted after those were dropped, $D\Past would be found.
         std::vector<std::string> libraries(locate::kMaxPathsPerFile - 1, "$C\\Gone");
         libraries.push_back("$D\\Last");
         libraries.push_back("$D\\Past");
         h.File(kVdf, LibraryFolders(libraries));
         h.Game("$D\\Last" + kGame);
         h.Game("$D\\Past" + kGame);
     },
     {"steam $D\\Last\\steamapps\\common\\Ostrevane"}},
    {"a library path of 4 MB is passed over at once",
     [](FakeSteam& h) {
         h.Places().steamPath = h.Wide(kSteam);
         // The 1024 bytes left over hold the rest of the listing, so the file stays within the cap
         // and is read. What must be passed over is the path, with its two million parts, quickly
         // enough that $D\Lib is still reached within the time budget.
         h.File(kVdf, LibraryFolders({PathOfParts(locate::kLauncherFileCap - 1024), "$D\\Lib"}));
         h.Game("$D\\Lib" + kGame);
     },
     {"steam $D\\Lib\\steamapps\\common\\Ostrevane"}},
    {"a SteamPath naming no folder: InstallPath is not looked at",
     [](FakeSteam& h) {
         h.Game("$C\\Old Steam" + kGame);
         // A SteamPath that is set decides, even when its folder does not exist. InstallPath
         // stands in only when SteamPath is missing or empty, so the game under $C\Old Steam stays
         // unfound.
         h.Places().steamPath = h.Wide("$C\\Nowhere");
         h.Places().steamInstallPath = h.Wide("$C\\Old Steam");
     },
     {}},
};

TEST(WindowsSearch, FakeSteamLayouts) {
    for (const Layout& layout : kLayouts) {
        // Made anew for each row, so that the places one layout sets do not carry over to the
        // next.
        FakeSteam steam;
        layout.build(steam);
        EXPECT_EQ(Described(steam, locate::FindGames(steam.Places())), layout.games) << layout.name;
    }
}

// The libraries, for the picker: Steam's own folder first, each once, with its slashes made
// the system's own.
TEST(WindowsSearch, ListsEachLibraryOnce) {
    FakeSteam h;
    h.Places().steamPath = AsSteamWritesIt(h.Wide(kSteam));
    h.Folder(kSteam + "\\steamapps");
    h.Folder("$D\\Lib\\steamapps");
    // The first entry is Steam's own folder again, the last is $D\Lib again, and $C\Gone does not
    // exist, which leaves two. No game is set up anywhere: a library is listed whether or not it
    // holds one.
    h.File(kVdf, LibraryFolders({"$C\\STEAM", "$D\\Lib", "$C\\Gone", "$D\\lib"}));
    std::vector<std::string> libraries;
    for (const fs::path& library : locate::Search(h.Places()).libraries) {
        libraries.push_back(h.Described(library));
    }
    EXPECT_EQ(libraries, (std::vector<std::string>{"$C\\steam", "$D\\Lib"}));
}

// What the search notes of the places it looks at, so that "not found" can be explained.
TEST(WindowsSearch, NotesEachPlaceWithWhatCameOfIt) {
    // Each case names one note that must be among those kept. The place tells where the search
    // stood: with no Steam value at all it is the user's registry key, and with a relative
    // InstallPath it is the machine's key, where that value came from.
    const struct {
        const char* name;
        std::function<void(FakeSteam&)> build;
        std::string place;
        Finding finding;
    } cases[] = {
        {"a game found", SteamWithGame, "$C\\steam" + kGame, Finding::Game},
        {"no Steam", [](FakeSteam&) {}, "HKEY_CURRENT_USER\\Software\\Valve\\Steam",
         Finding::Missing},
        {"Steam's folder relative", [](FakeSteam& h) { h.Places().steamInstallPath = L"Steam"; },
         "HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Valve\\Steam", Finding::Missing},
        {"a library without the game",
         [](FakeSteam& h) {
             SteamWithGame(h);
             // The library is complete down to common, so the note falls on that folder with
             // NoGame. When the library itself is gone, as in the next case, it falls on steamapps
             // with Missing.
             h.Folder("$D\\Lib\\steamapps\\common");
             h.File(kVdf, LibraryFolders({"$D\\Lib"}));
         },
         "$D\\Lib\\steamapps\\common", Finding::NoGame},
        {"a library that is not there",
         [](FakeSteam& h) {
             SteamWithGame(h);
             h.File(kVdf, LibraryFolders({"$D\\Gone"}));
         },
         "$D\\Gone\\steamapps", Finding::Missing},
        {"a library listed again",
         [](FakeSteam& h) {
             SteamWithGame(h);
             // The note carries the spelling of the list, $C\STEAM, not the $C\steam under which
             // the folder was first met.
             h.File(kVdf, LibraryFolders({"$C\\STEAM"}));
         },
         "$C\\STEAM", Finding::SeenBefore},
        {"a malformed libraryfolders.vdf",
         [](FakeSteam& h) {
             SteamWithGame(h);
             h.File(kVdf, "{");
         },
         "$C\\steam\\steamapps\\libraryfolders.vdf", Finding::Malformed},
        {"a libraryfolders.vdf over 4 MiB",
         [](FakeSteam& h) {
             SteamWithGame(h);
             // One byte over the cap. The text is nothing but blanks, and the note must still
             // speak of the size, not of the content.
             h.File(kVdf, std::string(locate::kLauncherFileCap + 1, ' '));
         },
         "$C\\steam\\steamapps\\libraryfolders.vdf", Finding::OverSizeCap},
        {"more libraries than are taken",
         [](FakeSteam& h) {
             SteamWithGame(h);
             // One entry more than are taken. The note falls on libraryfolders.vdf, whose list was
             // cut, not on the library left out.
             h.File(kVdf, LibraryFolders(
                              std::vector<std::string>(locate::kMaxPathsPerFile + 1, "$C\\Gone")));
         },
         "$C\\steam\\steamapps\\libraryfolders.vdf", Finding::OverBound},
        {"a game folder without its settings file",
         [](FakeSteam& h) {
             h.Places().steamPath = h.Wide(kSteam);
             h.Folder(kSteam + kGame + "\\bin");
         },
         kSteam + kGame, Finding::Missing},
    };
    for (const auto& c : cases) {
        FakeSteam h;
        c.build(h);
        // Notes are kept only on request, and Notes::Keep comes after the time budget, so the
        // budget has to be written out here as well.
        const locate::WindowsSearchResult result =
            locate::Search(h.Places(), locate::kSearchTimeBudget, locate::Notes::Keep);
        std::string listed;
        bool noted = false;
        for (const locate::SearchNote& note : result.notes) {
            // Place and finding must match in the same note. Other notes may stand beside it, and
            // all of them are gathered in listed, so that a failure shows what the search did
            // note.
            noted = noted || (h.Described(note.place) == c.place && note.finding == c.finding);
            listed += "  " + std::string(locate::FindingName(note.finding)) + " " +
                      h.Described(note.place) + " " + note.detail + "\n";
        }
        EXPECT_TRUE(noted) << c.name << ": no note \"" << locate::FindingName(c.finding) << "\" on "
                           << c.place << " among\n"
                           << listed;
        // The same search without Notes::Keep must return no notes, whatever it met on its way.
        EXPECT_TRUE(locate::Search(h.Places()).notes.empty()) << c.name << ": not asked for";
    }
}

// Past its time budget the search looks no further and gives what it found by then: nothing,
// with no time at all, and says so once.
TEST(WindowsSearch, StopsAtItsTimeBudget) {
    FakeSteam h;
    SteamWithGame(h);
    // Shows first that the layout gives a game when there is time. Without this an empty result
    // below could come from a broken layout, so the test ends here if it fails.
    ASSERT_EQ(locate::FindGames(h.Places()).size(), 1u);
    const locate::WindowsSearchResult result =
        locate::Search(h.Places(), std::chrono::milliseconds(0), locate::Notes::Keep);
    EXPECT_TRUE(result.games.empty());
    // Exactly one: a note for every place skipped after the time ran out would make this fail.
    EXPECT_EQ(std::ranges::count(result.notes, Finding::OverBound, &locate::SearchNote::finding),
              1);
}

using Clock = std::chrono::steady_clock;

// Sleeps until the clock has reached time: a sleep on Windows may end a little before.
void SleepUntil(Clock::time_point time) {
    // Asks the clock again after each sleep, so it returns only once the time has really come; for
    // a time already past it returns at once.
    while (Clock::now() < time) {
        std::this_thread::sleep_until(time);
    }
}

// The budget is the thread's own processor time, as Windows counts it: a search held off the
// processor goes on past the budget on the clock, up to kSearchClockFactor times it. Asleep, the
// thread uses next to no processor time while the clock runs.
TEST(WindowsSearch, ItsDeadlineIsProcessorTimeOrFiveTimesOnTheClock) {
    constexpr std::chrono::milliseconds budget{200};
    // The deadline starts somewhere between before and after. Times that must lie within its clock
    // limit are counted from before, and times that must lie past a limit from after, so the test
    // holds however long the construction took. With 200 ms and a factor of five the clock's end
    // is at 1000 ms.
    const Clock::time_point before = Clock::now();
    const locate::Deadline deadline(budget);
    const Clock::time_point after = Clock::now();
    const Clock::time_point clockEnd = before + budget * locate::kSearchClockFactor;

    SleepUntil(after + budget);
    // Asked before the clock is read again below. If the clock is then still short of clockEnd, it
    // was so at this call too, and the answer can be judged.
    const bool passedOnTheClock = deadline.Passed();
    // Only where the machine did not hold the thread up till the clock's own end.
    if (Clock::now() < clockEnd) {
        EXPECT_FALSE(passedOnTheClock) << "stopped once the clock ran past the budget";
    }
    SleepUntil(after + budget * locate::kSearchClockFactor);
    EXPECT_TRUE(deadline.Passed()) << "still going at five times the budget on the clock";

    // Busy, the thread's processor time passes the budget before the clock's end.
    const locate::Deadline busy(budget);
    const Clock::time_point start = Clock::now();
    // This ends even if processor time is not counted, as the deadline also passes at its clock
    // limit, 1000 ms. The time it took, checked below, tells which of the two ended it.
    while (!busy.Passed()) {
        // Asking is the work: it reads the clock, and once past the budget the processor time.
    }
    EXPECT_LT(Clock::now() - start, budget * locate::kSearchClockFactor)
        << "the processor time the thread used went uncounted";
}

constexpr const wchar_t* kUserKey = SteamRegistry::kUserKey;
constexpr const wchar_t* kMachineKey = SteamRegistry::kMachineKey;

// The places as the system gives them: Steam's values from the registry, each only as text of
// a path's length, and ProgramFiles from the environment.
TEST(WindowsPlaces, FromTheRegistryAndTheEnvironment) {
    // With "C:\" in front it is three characters over the longest path taken.
    const std::wstring longPath = L"C:\\" + std::wstring(locate::kMaxPathLength, L'a');
    const struct {
        const char* name;
        // Writes the case's values into the registry; the two optionals below are what must be
        // read back, with nullopt where a value is absent or not accepted.
        std::function<void()> set;
        std::optional<std::wstring> steamPath;
        std::optional<std::wstring> installPath;
    } cases[] = {
        {"neither", [] {}, std::nullopt, std::nullopt},
        {"both, as Steam and its installer write them",
         [] {
             SteamRegistry::SetText(HKEY_CURRENT_USER, kUserKey, L"SteamPath",
                                    L"c:/program files (x86)/steam");
             SteamRegistry::SetText(HKEY_LOCAL_MACHINE, kMachineKey, L"InstallPath",
                                    L"C:\\Program Files (x86)\\Steam");
         },
         L"c:/program files (x86)/steam", L"C:\\Program Files (x86)\\Steam"},
        {"the machine's alone",
         [] {
             SteamRegistry::SetText(HKEY_LOCAL_MACHINE, kMachineKey, L"InstallPath", L"D:\\Steam");
         },
         std::nullopt, L"D:\\Steam"},
        {"not text, or empty; the value of another key",
         [] {
             // A value with the right name but not of a text type counts as none, and so does an
             // empty text. The last value has the right name under a neighbouring key, and must
             // not stand in for the one refused.
             SteamRegistry::SetNumber(HKEY_CURRENT_USER, kUserKey, L"SteamPath", 1);
             SteamRegistry::SetText(HKEY_LOCAL_MACHINE, kMachineKey, L"InstallPath", L"");
             SteamRegistry::SetText(HKEY_CURRENT_USER, L"Software\\Valve\\Other", L"SteamPath",
                                    L"C:\\Elsewhere");
         },
         std::nullopt, std::nullopt},
        {"too long for a path",
         [&longPath] {
             SteamRegistry::SetText(HKEY_CURRENT_USER, kUserKey, L"SteamPath", longPath);
         },
         std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Made before set() and anew for each case, because the cases count on finding none of the
        // values of the one before: "the machine's alone" follows "both" and expects no SteamPath.
        const SteamRegistry registry;
        c.set();
        const locate::WindowsPlaces places = locate::WindowsPlacesFromSystem();
        EXPECT_EQ(places.steamPath, c.steamPath) << c.name;
        EXPECT_EQ(places.steamInstallPath, c.installPath) << c.name;
    }
    ::_wputenv_s(L"ProgramFiles", L"C:\\Programs");
    EXPECT_EQ(locate::WindowsPlacesFromSystem().programFiles, L"C:\\Programs");
}

// From the registry to the installs: Steam's own folder on C:, as SteamPath names it, and a
// library on D:.
TEST(WindowsPlaces, TheSearchFromTheSystemsOwnPlaces) {
    const SteamRegistry registry;
    FakeSteam h;
    h.Game(kSteam + kGame);
    h.Game("$D\\SteamLibrary" + kGame);
    h.File(kVdf, LibraryFolders({kSteam, "$D\\SteamLibrary"}));
    SteamRegistry::SetText(HKEY_CURRENT_USER, kUserKey, L"SteamPath",
                           AsSteamWritesIt(h.Wide(kSteam)));
    // InstallPath names a folder that does not exist. Had it been chosen over SteamPath, nothing
    // would be found, so the result also shows which value won.
    SteamRegistry::SetText(HKEY_LOCAL_MACHINE, kMachineKey, L"InstallPath", h.Wide("$C\\Gone"));
    EXPECT_EQ(Described(h, locate::FindGames(locate::WindowsPlacesFromSystem())),
              (std::vector<std::string>{"steam $C\\steam\\steamapps\\common\\Ostrevane",
                                        "steam $D\\SteamLibrary\\steamapps\\common\\Ostrevane"}));
}

}  // namespace
