// The game search, warm (the file system's caches filled by earlier runs), on a fake home with
// 10 Wine prefixes, 3 Steam libraries and 500 Proton prefixes. Target: under 20 ms. The
// reference is the least any search of those places does: one stat of each prefix's drive_c.
//
// Then on hostile homes, each with a game in a bottle, which the search reaches last: a Lutris
// game file of 4 MB (a long flow list), a Heroic winePrefix of 4 MB in 2 M parts under eight
// names, and a compatdata of 20 000 Proton prefixes. Each is timed against a home holding that
// game alone, searched in the same iterations; x_plain is the ratio. Target: each well within the
// search's bound of 1 s (under 200 ms; the compatdata costs most, through the 4096 prefixes the
// search takes of it), where before the bounds they took 5 to 55 s. Their 100 000 folders are
// slow to remove from a disk mounted with discard: TMPDIR=/dev/shm spares it.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "locate/folder_scan_linux.h"
#include "locate/game_search_linux.h"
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

const std::string kBottle = "home/.local/share/bottles/bottles/B/drive_c/Program Files/Ostrevane";
constexpr std::size_t kCap = locate::kLauncherFileCap;

// A home with the game in a bottle, and what build adds.
struct HostileHome {
    explicit HostileHome(const std::function<void(FakeHome&)>& build) {
        home.Game(kBottle);
        build(home);
    }
    FakeHome home;
};

void LutrisFlowList(FakeHome& h) {
    std::string list = "game:\n  prefix: /g/pfx\nsystem:\n  env: [a";
    while (list.size() + 8 < kCap) {
        list += ", a";
    }
    h.File("home/.config/lutris/games/big.yml", list + "]\n");
}

void HeroicLongPrefix(FakeHome& h) {
    std::string path;
    while (path.size() + 64 < kCap) {
        path += "/a";
    }
    const std::string folder = "home/.config/heroic/GamesConfig/";
    h.File(folder + "big.json", R"({"g": {"winePrefix": ")" + path + R"("}})");
    for (const char* name : {"b", "c", "d", "e", "f", "g", "h"}) {
        h.Link(folder + name + ".json", folder + "big.json");
    }
}

void ManyProtonPrefixes(FakeHome& h) {
    for (int i = 0; i < 20000; ++i) {
        const std::string drive = "home/.local/share/Steam/steamapps/compatdata/" +
                                  std::to_string(100000 + i) + "/pfx/drive_c/";
        h.Folder(drive + "Program Files/Common Files");
        h.Folder(drive + "Program Files (x86)/Common Files");
    }
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The search of the hostile home, timed by hand, and of the plain one in the same iterations.
void SearchAgainstPlain(benchmark::State& state, const HostileHome& hostile) {
    static const HostileHome plain([](FakeHome&) {});
    const auto places = hostile.home.Places();
    const auto found = locate::FindGames(places);
    if (found.size() != 1 || found.front().gameFolder != hostile.home.Root() / kBottle) {
        state.SkipWithError("the game in the bottle is not found");
        return;
    }
    double hostileTotal = 0;
    double plainTotal = 0;
    for (auto _ : state) {
        const double seconds = Seconds([&] { benchmark::DoNotOptimize(locate::Search(places)); });
        state.SetIterationTime(seconds);
        hostileTotal += seconds;
        plainTotal +=
            Seconds([&] { benchmark::DoNotOptimize(locate::Search(plain.home.Places())); });
    }
    state.counters["x_plain"] = hostileTotal / plainTotal;
}

void BM_LutrisFlowList(benchmark::State& state) {
    static const HostileHome home(LutrisFlowList);
    SearchAgainstPlain(state, home);
}

void BM_HeroicLongPrefix(benchmark::State& state) {
    static const HostileHome home(HeroicLongPrefix);
    SearchAgainstPlain(state, home);
}

void BM_ManyProtonPrefixes(benchmark::State& state) {
    static const HostileHome home(ManyProtonPrefixes);
    SearchAgainstPlain(state, home);
}

BENCHMARK(BM_LutrisFlowList)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HeroicLongPrefix)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ManyProtonPrefixes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
