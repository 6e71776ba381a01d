// The game search, warm (the file system's caches filled by earlier runs), on a fake home with
// 10 Wine prefixes, 3 Steam libraries and 500 Proton prefixes. Target: under 20 ms. The
// reference is the least any search of those places does: one stat of each prefix's drive_c.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "locate/folder_scan.h"
#include "locate/game_search.h"
#include "tests/support/fake_home.h"

namespace {

using testing_support::FakeHome;

constexpr int kProtonPrefixes = 500;
const char* const kSteamLibraries[] = {"home/.local/share/Steam", "mnt/a/SteamLibrary",
                                       "mnt/b/SteamLibrary"};

// A prefix as Wine makes it: program folders holding the programs Wine puts there.
void WinePrefix(const FakeHome& home, const std::string& prefix) {
    for (const char* programs : {"Program Files", "Program Files (x86)"}) {
        for (const char* program :
             {"Common Files", "Internet Explorer", "Windows Media Player", "Windows NT"}) {
            home.Folder(prefix + "/drive_c/" + programs + "/" + program);
        }
    }
    home.Folder(prefix + "/drive_c/windows/system32");
}

struct BenchHome {
    BenchHome() {
        const std::string wine[] = {"home/.wine",
                                    "home/prefixes/custom",
                                    "home/Games/lutris-a",
                                    "home/Games/lutris-b",
                                    "home/Games/lutris-c",
                                    "home/Games/lutris-d",
                                    "home/Games/Heroic/Prefixes/default/A",
                                    "home/Games/Heroic/Prefixes/default/B",
                                    "home/.local/share/bottles/bottles/one",
                                    "home/.local/share/bottles/bottles/two"};
        for (const std::string& prefix : wine) {
            WinePrefix(home, prefix);
        }
        home.EditPlaces().winePrefix = (home.Root() / "home/prefixes/custom").string();
        home.Game("home/.wine/drive_c/Program Files/Ostrevane");

        std::string vdf = "\"libraryfolders\"\n{\n";
        for (int i = 0; i < 3; ++i) {
            const std::string library = kSteamLibraries[i];
            vdf += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"$ROOT/" + library +
                   "\"\n\t}\n";
            for (int game = 0; game < 20; ++game) {
                home.Folder(library + "/steamapps/common/Game " + std::to_string(game));
            }
        }
        home.File(std::string(kSteamLibraries[0]) + "/steamapps/libraryfolders.vdf", vdf + "}\n");
        home.Link("home/.steam/steam", kSteamLibraries[0]);
        home.Link("home/.steam/root", kSteamLibraries[0]);
        home.Game(std::string(kSteamLibraries[1]) + "/steamapps/common/Ostrevane");

        for (int i = 0; i < kProtonPrefixes; ++i) {
            const std::string pfx = std::string(kSteamLibraries[i % 3]) + "/steamapps/compatdata/" +
                                    std::to_string(100000 + i) + "/pfx";
            WinePrefix(home, pfx);
            prefixDrives.push_back((home.Root() / pfx / "drive_c").string());
        }
        home.Game(std::string(kSteamLibraries[2]) +
                  "/steamapps/compatdata/100002/pfx/drive_c/Program Files/Ostrevane");
    }

    FakeHome home;
    std::vector<std::string> prefixDrives;
};

BenchHome& Home() {
    static BenchHome home;
    return home;
}

void BM_Search(benchmark::State& state) {
    const locate::SearchPlaces places = Home().home.Places();
    const auto warm = locate::Search(places);
    if (warm.games.size() != 3 || warm.prefixes.size() != 10 + kProtonPrefixes) {
        state.SkipWithError("the fake home is not found as built");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(locate::Search(places));
    }
}
BENCHMARK(BM_Search)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_StatEachPrefix(benchmark::State& state) {
    const std::vector<std::string>& drives = Home().prefixDrives;
    for (auto _ : state) {
        int found = 0;
        for (const std::string& drive : drives) {
            struct stat info {};
            found += ::stat(drive.c_str(), &info) == 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_StatEachPrefix)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
