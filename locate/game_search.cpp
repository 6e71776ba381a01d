/*
 * Looks for installs of the game in the places where Wine, Steam, Proton, Lutris, Heroic and
 * Bottles keep them. Search makes one Searcher and runs it once, launcher by launcher; candidate
 * prefixes pass through SearchPrefix and candidate game folders through AddGame. Both drop what
 * was already seen by device and inode, so the order of the steps decides which origin and path
 * are reported. Once the deadline has passed both return at once, and the result holds what was
 * found until then.
 */
#include "locate/game_search.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

#include "ini/ini_file.h"
#include "locate/folder_scan.h"
#include "locate/heroic_config.h"
#include "locate/lutris_game.h"
#include "locate/small_file.h"
#include "locate/vdf_reader.h"
#include "text/ascii_case.h"

namespace fs = std::filesystem;

namespace locate {
namespace {

constexpr std::string_view kGameFolderName = "Ostrevane";
constexpr std::string_view kSettingsFileName = "OV3Init.ini";

// Where installers put programs inside a prefix's drive_c.
constexpr std::array<const char*, 3> kProgramFolders = {"Program Files", "Program Files (x86)",
                                                        "GOG Games"};

// These are relative to the home folder and go through InHome. Without a home the joined path
// stays relative, which the folder lookups read as missing.
constexpr std::string_view kFlatpakSteam = ".var/app/com.valvesoftware.Steam";
constexpr std::string_view kFlatpakHeroic = ".var/app/com.heroicgameslauncher.hgl";
constexpr std::string_view kFlatpakBottles = ".var/app/com.usebottles.bottles";

// Unset and empty stay distinct here: a variable set to nothing comes back as an empty string, and
// the callers decide what that means.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// The entry lives in storage the C library reuses, so the folder is copied into a path before
// returning. A user without an entry gives an empty path.
fs::path HomeFromPasswordFile() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? fs::path(entry->pw_dir) : fs::path();
}

// An XDG base folder: the variable's value when it is an absolute path, else home/fallback.
fs::path XdgFolder(const std::optional<std::string>& value, const fs::path& home,
                   std::string_view fallback) {
    // An empty value is not absolute either, so it falls back too: with home /home/u, both "" and
    // "data" give /home/u/.local/share for the data folder.
    if (value && fs::path(*value).is_absolute()) {
        return *value;
    }
    return home.is_absolute() ? home / fallback : fs::path();
}

// Whether folder holds bin/OV3Init.ini as a regular file, both names matched as the settings
// file is looked up, and each folder looked at within the search's bounds.
bool HoldsGameSettings(const fs::path& folder) {
    // Only one bin entry is tried: when "bin" exists but lacks the file, a "Bin" beside it is not
    // looked at.
    const std::optional<fs::path> bin = EntryNamedIgnoringCase(folder, "bin");
    const std::optional<fs::path> file =
        bin ? EntryNamedIgnoringCase(*bin, kSettingsFileName) : std::nullopt;
    // The lookup accepts a symbolic link without following it; stat follows it, so a dangling link
    // or a folder of that name is turned down here.
    struct stat info {};
    return file && ::stat(file->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The first kMaxPathsPerFile of the paths a launcher file names.
std::vector<std::string> FirstPaths(std::vector<std::string> paths) {
    // The minimum keeps resize from growing a short list with empty paths.
    paths.resize(std::min(paths.size(), kMaxPathsPerFile));
    return paths;
}

// One search, good for a single Run, which moves the result out. The seen sets span all launchers,
// so a game or prefix reached by two of them is reported once.
class Searcher {
public:
    Searcher(const SearchPlaces& places, std::chrono::milliseconds timeBudget)
        : places_(places), deadline_(timeBudget) {}

    SearchResult Run() {
        WinePrefixes();
        // The libraries are gathered once and walked twice: every steamapps/common comes before
        // the first compatdata, so a game folder reachable both ways is reported as SteamLibrary.
        const std::vector<fs::path> libraries = SteamLibraries();
        for (const fs::path& library : libraries) {
            AddGamesIn(Origin::SteamLibrary, library / "steamapps/common");
        }
        for (const fs::path& library : libraries) {
            // Some hundred prefixes each: looked up from the open compatdata folder.
            const fs::path compatdata = library / "steamapps/compatdata";
            const std::optional<OpenFolder> open = OpenFolder::At(compatdata);
            if (!open) {
                continue;
            }
            for (const std::string& app : open->ChildFolderNames()) {
                const fs::path relative = fs::path(app) / "pfx";
                // The full path goes into the results, while the short one, such as 123/pfx, is
                // what gets opened below compatdata.
                SearchPrefix(Origin::ProtonPrefix, compatdata / relative, &*open, relative);
            }
        }
        Lutris();
        Heroic();
        Bottles();
        return std::move(result_);
    }

private:
    // A place below the home folder; nothing (an empty path, which never exists) without one.
    fs::path InHome(std::string_view relative) const {
        return places_.home.is_absolute() ? places_.home / relative : fs::path();
    }

    // A path a launcher wrote: absolute, or starting with ~/ for the home folder. One too long
    // for any system call is nothing, before it costs a path object of a million parts.
    fs::path Expanded(const std::string& text) const {
        if (text.size() >= kMaxPathLength) {
            return {};
        }
        if (text.starts_with("~/")) {
            return InHome(std::string_view(text).substr(2));
        }
        // Only "~/" is expanded: a bare "~", "~name/x" and other relative text end here as the
        // empty path, which finds nothing.
        const fs::path path(text);
        return path.is_absolute() ? path : fs::path();
    }

    void AddGame(Origin origin, const fs::path& folder) {
        if (deadline_.Passed() || !HoldsGameSettings(folder)) {
            return;
        }
        // The identity is recorded only after the settings check, and the first finder wins: a
        // folder in a Steam library that a Lutris file also points to stays a SteamLibrary game.
        const std::optional<FolderId> id = FolderIdOf(folder);
        if (id && seenGames_.insert(*id).second) {
            result_.games.push_back({origin, folder});
        }
    }

    void AddGamesIn(Origin origin, const fs::path& folder) {
        if (deadline_.Passed()) {
            return;
        }
        // On a case-sensitive file system several spellings can stand side by side; each is
        // checked.
        for (const fs::path& game : ChildFoldersNamed(folder, kGameFolderName)) {
            AddGame(origin, game);
        }
    }

    // The game folder a program belongs to: its own folder, or one of the two above it, the
    // first named like the game folder.
    void AddGameAround(Origin origin, const fs::path& program) {
        // For /g/Ostrevane/bin/x/run.exe the loop tries x, bin, then Ostrevane, its third and last
        // step. The first folder with the name ends the climb, even if AddGame turns it down. An
        // empty program path has no parent to try, so nothing happens.
        fs::path folder = program.parent_path();
        for (int up = 0; up < 3 && folder.has_relative_path(); ++up) {
            if (text::EqualIgnoringAsciiCase(folder.filename().native(), kGameFolderName)) {
                AddGame(origin, folder);
                return;
            }
            folder = folder.parent_path();
        }
    }

    void SearchPrefix(Origin origin, const fs::path& prefix) {
        SearchPrefix(origin, prefix, nullptr, prefix);
    }

    // The prefix at prefix, reached as relative below base when base is given.
    void SearchPrefix(Origin origin, fs::path prefix, const OpenFolder* base, fs::path relative) {
        if (deadline_.Passed()) {
            return;
        }
        // A prefix is known by its drive_c, which spares a look at the prefix itself; drive_c is
        // held open so that its program folders are short lookups.
        std::optional<OpenFolder> drive = OpenFolder::At(relative / "drive_c", base);
        if (!drive) {
            // A prefix made by Proton keeps its drive_c one level down.
            prefix /= "pfx";
            // Both paths must keep naming the same folder, since one is reported and the other
            // opened; a step added to one belongs in the other.
            relative /= "pfx";
            drive = OpenFolder::At(relative / "drive_c", base);
        }
        // The identity is that of drive_c, not of the prefix, so two prefix paths that lead to one
        // drive_c through a link count once, under the first path.
        if (!drive || !seenPrefixes_.insert(drive->Id()).second) {
            return;
        }
        // Recorded even when no game turns up inside, and with "pfx" appended if that is where
        // drive_c was.
        result_.prefixes.push_back({origin, prefix});
        for (const char* programs : kProgramFolders) {
            // The program folder is opened by its exact spelling; only the game folder's name
            // ignores case. A missing program folder gives no names.
            for (const std::string& game :
                 drive->ChildFolderNamesNamed(programs, kGameFolderName)) {
                AddGame(origin, prefix / "drive_c" / programs / game);
            }
        }
    }

    void WinePrefixes() {
        // The default prefix is searched even when the variable is set; if both are the same
        // prefix, the second look is dropped by seenPrefixes_.
        if (places_.winePrefix) {
            SearchPrefix(Origin::WinePrefix, Expanded(*places_.winePrefix));
        }
        SearchPrefix(Origin::WinePrefix, InHome(".wine"));
    }

    // Several of these can lead to one folder, as ~/.steam/steam is commonly a link.
    // SteamLibraries drops the repeats, so this order decides which path is reported.
    std::vector<fs::path> SteamRoots() const {
        return {DataHome(places_) / "Steam",
                InHome(".steam/steam"),
                InHome(".steam/root"),
                InHome(".steam/debian-installation"),
                InHome(kFlatpakSteam) / ".local/share/Steam",
                InHome(kFlatpakSteam) / "data/Steam",
                InHome("snap/steam/common/.local/share/Steam")};
    }

    // Every root, each followed by the libraries its libraryfolders.vdf lists; each library once.
    std::vector<fs::path> SteamLibraries() {
        std::vector<fs::path> libraries;
        std::set<FolderId> seen;
        const auto add = [&](const fs::path& library) {
            // A library is identified by its steamapps folder, so a root without one is left out.
            const std::optional<FolderId> id = FolderIdOf(library / "steamapps");
            if (id && seen.insert(*id).second) {
                libraries.push_back(library);
            }
        };
        for (const fs::path& root : SteamRoots()) {
            add(root);
            if (deadline_.Passed()) {
                break;
            }
            SmallFile listing(root / "steamapps/libraryfolders.vdf", seenFiles_);
            for (const std::string& path : FirstPaths(vdf::LibraryFolderPaths(listing.Rest()))) {
                // A listing may name its own root again; add drops it.
                add(Expanded(path));
            }
        }
        return libraries;
    }

    void Lutris() {
        for (const fs::path& games :
             {ConfigHome(places_) / "lutris/games", DataHome(places_) / "lutris/games"}) {
            for (const fs::path& file : FilesEndingWith(games, ".yml")) {
                if (deadline_.Passed()) {
                    return;
                }
                SmallFile yaml(file, seenFiles_);
                const LutrisGame game = ReadLutrisGame(yaml.Stream());
                // A file may give a prefix, a program or both. The program catches games installed
                // outside the folders SearchPrefix looks in.
                if (game.prefix) {
                    SearchPrefix(Origin::Lutris, Expanded(*game.prefix));
                }
                if (game.exe) {
                    AddGameAround(Origin::Lutris, Expanded(*game.exe));
                }
            }
        }
        // Each folder in ~/Games is tried as a prefix; one without a drive_c, directly or under
        // pfx, is passed over.
        for (const fs::path& prefix : ChildFolders(InHome("Games"))) {
            SearchPrefix(Origin::Lutris, prefix);
        }
    }

    void Heroic() {
        for (const fs::path& config :
             {ConfigHome(places_) / "heroic", InHome(kFlatpakHeroic) / "config/heroic"}) {
            for (const fs::path& file : FilesEndingWith(config / "GamesConfig", ".json")) {
                if (deadline_.Passed()) {
                    return;
                }
                SmallFile json(file, seenFiles_);
                for (const std::string& prefix : FirstPaths(HeroicWinePrefixes(json.Stream()))) {
                    SearchPrefix(Origin::Heroic, Expanded(prefix));
                }
            }
        }
        // Prefixes lie two levels down here, so each folder found first is only a group to list.
        for (const fs::path& kind : ChildFolders(InHome("Games/Heroic/Prefixes"))) {
            for (const fs::path& prefix : ChildFolders(kind)) {
                SearchPrefix(Origin::Heroic, prefix);
            }
        }
        // Covers games installed straight into this folder, outside any prefix.
        AddGamesIn(Origin::Heroic, InHome("Games/Heroic"));
    }

    void Bottles() {
        for (const fs::path& bottles : {DataHome(places_) / "bottles/bottles",
                                        InHome(kFlatpakBottles) / "data/bottles/bottles"}) {
            for (const fs::path& prefix : ChildFolders(bottles)) {
                SearchPrefix(Origin::Bottles, prefix);
            }
        }
    }

    // Held by reference: the places must outlive the Searcher, which they do in Search, where it
    // is a temporary.
    const SearchPlaces& places_;
    // One budget for the whole run, not one per launcher, so slow early steps leave less for later
    // ones.
    const Deadline deadline_;
    SearchResult result_;
    std::set<FolderId> seenGames_;
    std::set<FolderId> seenPrefixes_;
    // Handed to every SmallFile, so the Steam, Lutris and Heroic steps share one set.
    std::set<FileId> seenFiles_;
};

}  // namespace

std::string_view OriginName(Origin origin) {
    switch (origin) {
        case Origin::WinePrefix:
            return "wine";
        case Origin::SteamLibrary:
            return "steam";
        case Origin::ProtonPrefix:
            return "proton";
        case Origin::Lutris:
            return "lutris";
        case Origin::Heroic:
            return "heroic";
        case Origin::Bottles:
            return "bottles";
    }
    return "unknown";
}

SearchPlaces SearchPlacesFromEnvironment() {
    const std::optional<std::string> home = Environment("HOME");
    // An empty HOME counts as unset. The other three are passed on raw and judged where they are
    // used; they share a type, so a swapped order would still compile.
    return {home && !home->empty() ? fs::path(*home) : HomeFromPasswordFile(),
            Environment("WINEPREFIX"), Environment("XDG_DATA_HOME"),
            Environment("XDG_CONFIG_HOME")};
}

fs::path DataHome(const SearchPlaces& places) {
    return XdgFolder(places.xdgDataHome, places.home, ".local/share");
}

fs::path ConfigHome(const SearchPlaces& places) {
    return XdgFolder(places.xdgConfigHome, places.home, ".config");
}

SearchResult Search(const SearchPlaces& places, std::chrono::milliseconds timeBudget) {
    return Searcher(places, timeBudget).Run();
}

// Runs the full search, prefixes included, and keeps only the games.
std::vector<GameInstall> FindGames(const SearchPlaces& places,
                                   std::chrono::milliseconds timeBudget) {
    return Search(places, timeBudget).games;
}

// Takes the bin folder itself, unlike HoldsGameSettings, which takes the folder above. The
// error_code overload turns a failed status check into false instead of an exception.
bool HoldsSettingsFile(const fs::path& binFolder) {
    const std::optional<fs::path> file = ini::ResolveIgnoringCase(binFolder / kSettingsFileName);
    std::error_code error;
    return file && fs::is_regular_file(*file, error);
}

}  // namespace locate
