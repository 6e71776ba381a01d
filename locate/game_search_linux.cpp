/*
 * Finds installed copies of the game and Wine prefixes by checking a fixed list of places below
 * the home folder, the XDG folders and the paths that launcher files name. Search builds one
 * Searcher and runs it once. Its launcher steps turn places into candidate folders, which pass
 * through SearchPrefix, AddGamesIn or AddGameAround and end in AddGame, the one step that appends
 * a game. Sets of folder and file identities are shared by the launcher steps, so the order of the
 * steps decides which origin a folder reached twice is listed under. A notebook shared in the same
 * way holds the time budget and, when asked, a note on what came of each place.
 */
#include "locate/game_search_linux.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <set>

#include "ini/ini_file.h"
#include "locate/folder_scan_linux.h"
#include "locate/game_files.h"
#include "locate/heroic_config_linux.h"
#include "locate/lutris_game_linux.h"
#include "locate/small_file_linux.h"
#include "locate/vdf_reader.h"
#include "text/ascii_case.h"
#include "text/word_list.h"

namespace fs = std::filesystem;

namespace locate {
namespace {

// Where installers put programs inside a prefix's drive_c.
constexpr std::array<const char*, 3> kProgramFolders = {"Program Files", "Program Files (x86)",
                                                        "GOG Games"};

// Relative to the home folder, so they are joined through InHome. A Flatpak app keeps its own data
// and config folders below these, which DataHome and ConfigHome do not lead to.
constexpr std::string_view kFlatpakSteam = ".var/app/com.valvesoftware.Steam";
constexpr std::string_view kFlatpakHeroic = ".var/app/com.heroicgameslauncher.hgl";
constexpr std::string_view kFlatpakBottles = ".var/app/com.usebottles.bottles";

// Copies the value, since the pointer from getenv may not outlive a later change to the
// environment. An unset variable gives nullopt, while one set to an empty text gives an empty
// string.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// The entry lies in storage that the C library may reuse, so the path is copied out at once. A
// user without an entry gives an empty path.
fs::path HomeFromPasswordFile() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? fs::path(entry->pw_dir) : fs::path();
}

// An XDG base folder: the variable's value when it is an absolute path, else home/fallback.
fs::path XdgFolder(const std::optional<std::string>& value, const fs::path& home,
                   std::string_view fallback) {
    // An empty value is not an absolute path either, so it falls through to the default just as a
    // relative one does.
    if (value && fs::path(*value).is_absolute()) {
        return *value;
    }
    return home.is_absolute() ? home / fallback : fs::path();
}

// Whether folder holds bin/OV3Init.ini as a regular file, both names matched as the settings
// file is looked up, and each folder looked at within the search's bounds.
bool HoldsGameSettings(const fs::path& folder) {
    // Two lookups in turn: the bin folder first, then the settings file under the name bin really
    // has on disk. A missing bin skips the second.
    const std::optional<fs::path> bin = EntryNamedIgnoringCase(folder, kBinFolderName);
    const std::optional<fs::path> file =
        bin ? EntryNamedIgnoringCase(*bin, kSettingsFileName) : std::nullopt;
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts, while a folder or a device
    // of that name does not.
    return file && ::stat(file->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The first kMaxPathsPerFile of the paths a launcher file names.
std::vector<std::string> FirstPaths(std::vector<std::string> paths) {
    // The smaller of the two sizes is taken because resize alone would pad a short list with empty
    // paths up to the cap.
    paths.resize(std::min(paths.size(), kMaxPathsPerFile));
    return paths;
}

}  // namespace

// Asked only for notes.
std::pair<Finding, std::string> WhyEmpty(const fs::path& folder, std::string_view readable) {
    // Has external linkage, which is why the unnamed namespace closes before it and opens again
    // after it. The checks run from the least to the most that exists: path form, presence, kind,
    // permission. Only a folder that passes them all gets the caller's text.
    struct stat info {};
    if (!folder.is_absolute()) {
        return {Finding::Missing, "not an absolute path"};
    }
    if (::stat(folder.c_str(), &info) != 0) {
        // errno is read straight after the failed stat, before another call can change it. ENOTDIR
        // means that a parent in the path is a file, so the place is as absent as with ENOENT.
        if (errno == ENOENT || errno == ENOTDIR) {
            return {Finding::Missing, {}};
        }
        return {Finding::Unreadable,
                errno == ELOOP ? "a symbolic-link loop" : "cannot be looked at"};
    }
    if (!S_ISDIR(info.st_mode)) {
        return {Finding::Missing, "not a folder"};
    }
    // Listing a folder needs the read permission and reaching an entry in it needs the execute
    // permission, so lacking either one is reported as unreadable.
    if (::access(folder.c_str(), R_OK | X_OK) != 0) {
        return {Finding::Unreadable, "no permission to read it"};
    }
    return {Finding::NoGame, std::string(readable)};
}

namespace {

// The note on a launcher file that was not opened.
std::pair<Finding, std::string> WhyNotOpened(SmallFile::Opened status) {
    // There is no default case, so a compiler can warn when a new status is not handled here. Yes
    // is listed for completeness, since NoteFile filters it out before calling. The return after
    // the switch covers values outside the enumeration.
    switch (status) {
        case SmallFile::Opened::Missing:
        case SmallFile::Opened::Yes:
            return {Finding::Missing, {}};
        case SmallFile::Opened::Unreadable:
            return {Finding::Unreadable, {}};
        case SmallFile::Opened::NotRegular:
            return {Finding::Missing, "not a regular file, never opened"};
        case SmallFile::Opened::OverCap:
            return {Finding::OverSizeCap, "larger than 4 MiB"};
        case SmallFile::Opened::ReadBefore:
            return {Finding::SeenBefore, "read before under another name"};
    }
    return {Finding::Missing, {}};
}

// Holds the state of a single search. Run moves the result out at its end, so an object serves for
// one call of Run only.
class Searcher {
public:
    Searcher(const SearchPlaces& places, std::chrono::milliseconds timeBudget, Notes notes)
        : places_(places), notebook_(timeBudget, notes) {}

    // The steps follow the order of origins promised in the header, since games and prefixes are
    // appended as they are found. Moving a step changes both the order of the result and the
    // origin that a doubly reached folder gets.
    SearchResult Run() {
        WinePrefixes();
        const std::vector<SteamLibrary> libraries = SteamLibraries();
        // The libraries are gone through twice, first for native games and then for Proton
        // prefixes. One joint loop would mix the two origins: with libraries A and B, the prefixes
        // of A would come before the games of B.
        for (const SteamLibrary& library : libraries) {
            AddGamesIn(Origin::SteamLibrary, library.folder / "steamapps/common", library.flatpak);
        }
        for (const SteamLibrary& library : libraries) {
            // Some hundred prefixes each: looked up from the open compatdata folder.
            const fs::path compatdata = library.folder / "steamapps/compatdata";
            const std::optional<OpenFolder> open = OpenFolder::At(compatdata);
            if (!open) {
                notebook_.NoteEmpty(compatdata, "");
                continue;
            }
            const std::vector<std::string> apps = open->ChildFolderNames();
            if (apps.empty()) {
                notebook_.NoteEmpty(compatdata, "no prefix in it");
            }
            notebook_.NoteCount(compatdata, apps.size(), kMaxFoldersPerPlace, "folders");
            for (const std::string& app : apps) {
                // The relative path is for the lookup from the open compatdata folder, the joined
                // one for results and notes. For an app folder 123 they are 123/pfx and
                // compatdata/123/pfx. The open folder outlives the loop that borrows a pointer to
                // it.
                const fs::path relative = fs::path(app) / "pfx";
                SearchPrefix(Origin::ProtonPrefix, compatdata / relative, &*open, relative,
                             library.flatpak);
            }
        }
        Lutris();
        Heroic();
        Bottles();
        result_.notes = notebook_.Take();
        return std::move(result_);
    }

private:
    // Whether the search's time is spent; the first place it stops at says so.
    bool OutOfTime(const fs::path& place) {
        return notebook_.OutOfTime(place, "prefix or game folder");
    }

    // A place below the home folder; nothing (an empty path, which never exists) without one.
    fs::path InHome(std::string_view relative) const {
        return places_.home.is_absolute() ? places_.home / relative : fs::path();
    }

    // A path a launcher wrote: absolute, or starting with ~/ for the home folder. One too long
    // for any system call is nothing, before it costs a path object of a million parts.
    fs::path Expanded(const std::string& text) {
        // The comparison includes the limit itself, because a path handed to the system also needs
        // room for its closing null byte. The note quotes just the first 64 bytes, so that a huge
        // text does not end up in it whole.
        if (text.size() >= kMaxPathLength) {
            if (notebook_.Keeps()) {
                notebook_.Note(text.substr(0, 64) + "...", Finding::OverSizeCap,
                               std::to_string(text.size()) + " bytes, 4096 or more");
            }
            return {};
        }
        if (text.starts_with("~/")) {
            return InHome(std::string_view(text).substr(2));
        }
        const fs::path path(text);
        if (!path.is_absolute()) {
            notebook_.Note(path, Finding::Missing, "not an absolute path");
            return {};
        }
        return path;
    }

    // The common end of each route to a game. The settings file is checked before the folder's
    // identity is recorded, so a folder without one never enters seenGames_. When a folder is
    // reached again, the entry keeps the origin and the Flatpak mark of the first time.
    void AddGame(Origin origin, const fs::path& folder, bool flatpak = false) {
        if (OutOfTime(folder)) {
            return;
        }
        if (!HoldsGameSettings(folder)) {
            notebook_.Note(folder, Finding::Missing, "no bin/OV3Init.ini in it");
            return;
        }
        const std::optional<FolderId> id = FolderIdOf(folder);
        if (id && seenGames_.insert(*id).second) {
            result_.games.push_back({origin, folder, flatpak});
            notebook_.Note(folder, Finding::Game);
        } else {
            notebook_.Note(folder, Finding::SeenBefore, "the same game folder as one before");
        }
    }

    // Looks one level below folder for names that match the game folder, and leaves to AddGame the
    // decision whether each really holds the game.
    void AddGamesIn(Origin origin, const fs::path& folder, bool flatpak = false) {
        if (OutOfTime(folder)) {
            return;
        }
        const std::vector<fs::path> games = ChildFoldersNamed(folder, kGameFolderName);
        if (games.empty()) {
            notebook_.NoteEmpty(folder, "no Ostrevane folder in it");
        }
        for (const fs::path& game : games) {
            AddGame(origin, game, flatpak);
        }
    }

    // The game folder a program belongs to: its own folder, or one of the two above it, the
    // first named like the game folder.
    void AddGameAround(Origin origin, const fs::path& program) {
        fs::path folder = program.parent_path();
        // For /g/Game/bin/x.exe, where Game stands for the game folder's name, the loop tries bin,
        // then Game, and stops there. It would have tried g as the third and last.
        // has_relative_path turns false at the root, whose parent is itself.
        for (int up = 0; up < 3 && folder.has_relative_path(); ++up) {
            if (text::EqualIgnoringAsciiCase(folder.filename().native(), kGameFolderName)) {
                AddGame(origin, folder);
                return;
            }
            folder = folder.parent_path();
        }
        notebook_.Note(program, Finding::NoGame, "no Ostrevane folder holds this program");
    }

    // Without a base folder, the full path serves both as the name to report and as the path to
    // open.
    void SearchPrefix(Origin origin, const fs::path& prefix) {
        SearchPrefix(origin, prefix, nullptr, prefix);
    }

    // The prefix at prefix, reached as relative below base when base is given.
    void SearchPrefix(Origin origin, fs::path prefix, const OpenFolder* base, fs::path relative,
                      bool flatpak = false) {
        if (OutOfTime(prefix)) {
            return;
        }
        // A prefix is known by its drive_c, which spares a look at the prefix itself; drive_c is
        // held open so that its program folders are short lookups.
        std::optional<OpenFolder> drive = OpenFolder::At(relative / "drive_c", base);
        // The second try moves prefix and relative down together: one is what gets reported, the
        // other what gets opened, and they must keep naming the same folder. A launcher that names
        // compatdata/123 thus ends at compatdata/123/pfx.
        if (!drive) {
            // A prefix made by Proton keeps its drive_c one level down.
            prefix /= "pfx";
            relative /= "pfx";
            drive = OpenFolder::At(relative / "drive_c", base);
        }
        if (!drive) {
            NoteNoPrefix(prefix.parent_path());
            return;
        }
        // The identity is that of drive_c, so the same prefix given once as compatdata/123 and
        // once as compatdata/123/pfx is searched a single time.
        if (!seenPrefixes_.insert(drive->Id()).second) {
            notebook_.Note(prefix, Finding::SeenBefore, "the same prefix as one before");
            return;
        }
        // Recorded before its games are looked for, so a prefix without the game is still part of
        // the result.
        result_.prefixes.push_back({origin, prefix});
        const std::size_t gamesBefore = result_.games.size();
        for (const char* programs : kProgramFolders) {
            for (const std::string& game :
                 drive->ChildFolderNamesNamed(programs, kGameFolderName)) {
                AddGame(origin, prefix / "drive_c" / programs / game, flatpak);
            }
        }
        // The count from before the loop shows whether this prefix added a game. Once the time
        // limit has been noted, the program folders may not have been fully checked, so no claim
        // is made that they hold no game.
        if (result_.games.size() == gamesBefore && notebook_.Keeps() && !notebook_.TimeNoted()) {
            const std::vector<std::string_view> folders(kProgramFolders.begin(),
                                                        kProgramFolders.end());
            notebook_.Note(prefix, Finding::NoGame,
                           "a prefix, with no " + std::string(kGameFolderName) + " in " +
                               text::WordList(folders, " or "));
        }
    }

    // An empty prefix is a place that could not be made, noted where it was given.
    void NoteNoPrefix(const fs::path& prefix) {
        if (notebook_.Keeps() && !prefix.empty()) {
            const auto [finding, detail] = WhyEmpty(prefix, "no drive_c in it: not a Wine prefix");
            // WhyEmpty answers NoGame for a folder that can be read. Here such a folder is not a
            // prefix at all, so the finding becomes Missing, and the other findings stay as they
            // are.
            notebook_.Note(prefix, finding == Finding::NoGame ? Finding::Missing : finding, detail);
        }
    }

    // The variable goes first, so when it points to ~/.wine the default place is the one that
    // counts as the duplicate.
    void WinePrefixes() {
        if (places_.winePrefix) {
            SearchPrefix(Origin::WinePrefix, Expanded(*places_.winePrefix));
        }
        SearchPrefix(Origin::WinePrefix, InHome(".wine"));
    }

    // A Steam root or library, and whether it belongs to the Steam installed as a Flatpak.
    struct SteamLibrary {
        fs::path folder;
        bool flatpak = false;
    };

    // The order matters, since several of these are often symbolic links to one installation and
    // the first that resolves gives the library its path and its Flatpak mark.
    std::vector<SteamLibrary> SteamRoots() const {
        return {{DataHome(places_) / "Steam"},
                {InHome(".steam/steam")},
                {InHome(".steam/root")},
                {InHome(".steam/debian-installation")},
                {InHome(kFlatpakSteam) / ".local/share/Steam", true},
                {InHome(kFlatpakSteam) / "data/Steam", true},
                {InHome("snap/steam/common/.local/share/Steam")}};
    }

    // Every root, each followed by the libraries its libraryfolders.vdf lists; each library once,
    // as the first root that reaches it has it.
    std::vector<SteamLibrary> SteamLibraries() {
        std::vector<SteamLibrary> libraries;
        std::set<FolderId> seen;
        // Returns whether the steamapps folder exists, not whether the library was added: a
        // duplicate also gives true. Identity is taken from steamapps, so a folder without one is
        // never listed as a library.
        const auto add = [&](const fs::path& library, bool flatpak) {
            const std::optional<FolderId> id = FolderIdOf(library / "steamapps");
            if (id && seen.insert(*id).second) {
                libraries.push_back({library, flatpak});
            } else if (id) {
                notebook_.Note(library, Finding::SeenBefore,
                               "the same Steam library as one before");
            } else if (!library.empty()) {
                notebook_.NoteEmpty(library / "steamapps", "");
            }
            return id.has_value();
        };
        for (const auto& [root, flatpak] : SteamRoots()) {
            if (!add(root, flatpak) && !FolderIdOf(root)) {
                continue;  // no Steam here: its listing is not looked for either
            }
            // Stops before another listing is read but keeps the libraries gathered so far,
            // including this root, which was added above.
            if (OutOfTime(root)) {
                break;
            }
            const fs::path file = root / "steamapps/libraryfolders.vdf";
            SmallFile listing(file, seenFiles_);
            NoteFile(file, listing.Status());
            if (listing.Status() != SmallFile::Opened::Yes) {
                continue;
            }
            const vdf::LibraryFolders folders = vdf::ReadLibraryFolders(listing.Rest());
            NoteParse(file, folders.outcome, "no libraryfolders block of libraries");
            // Counted against one more than the cap, because only a longer list is cut. With a cap
            // of 10, a file with 10 paths passes 10 against 11, and one with 25 passes 11 against
            // 11.
            notebook_.NoteCount(file, std::min(folders.paths.size(), kMaxPathsPerFile + 1),
                                kMaxPathsPerFile + 1, "libraries");
            for (const std::string& path : FirstPaths(folders.paths)) {
                // A listed library takes the Flatpak mark of the root whose file names it, as that
                // is the Steam that uses it.
                add(Expanded(path), flatpak);
            }
        }
        return libraries;
    }

    // An opened file gets no note here, since what came of it is known only after parsing.
    void NoteFile(const fs::path& file, SmallFile::Opened status) {
        if (notebook_.Keeps() && status != SmallFile::Opened::Yes) {
            const auto [finding, detail] = WhyNotOpened(status);
            notebook_.Note(file, finding, detail);
        }
    }

    // A file that was read properly leaves no note here. The callers add their own when it names
    // nothing of use.
    void NoteParse(const fs::path& file, ParseOutcome outcome, const char* malformed) {
        if (outcome == ParseOutcome::Malformed) {
            notebook_.Note(file, Finding::Malformed, malformed);
        } else if (outcome == ParseOutcome::OverBound) {
            notebook_.Note(file, Finding::OverBound,
                           "too many values, too deep or too long a text");
        }
    }

    // The launcher files in folder, noted when there are none.
    std::vector<fs::path> LauncherFiles(const fs::path& folder, std::string_view suffix) {
        std::vector<fs::path> files = FilesEndingWith(folder, suffix);
        if (files.empty() && notebook_.Keeps()) {
            notebook_.NoteEmpty(folder, "no " + std::string(suffix) + " file in it");
        }
        notebook_.NoteCount(folder, files.size(), kMaxLauncherFiles, "files");
        return files;
    }

    // The folders in folder, each a prefix to search.
    void SearchPrefixesIn(Origin origin, const fs::path& folder) {
        const std::vector<fs::path> prefixes = ChildFolders(folder);
        if (prefixes.empty()) {
            notebook_.NoteEmpty(folder, "no folder in it");
        }
        notebook_.NoteCount(folder, prefixes.size(), kMaxFoldersPerPlace, "folders");
        for (const fs::path& prefix : prefixes) {
            SearchPrefix(origin, prefix);
        }
    }

    void Lutris() {
        for (const fs::path& games :
             {ConfigHome(places_) / "lutris/games", DataHome(places_) / "lutris/games"}) {
            for (const fs::path& file : LauncherFiles(games, ".yml")) {
                // Returns from the whole step, so the second config folder and ~/Games are skipped
                // too. Run still goes on to the other launchers, whose searches make their own
                // time checks.
                if (OutOfTime(file)) {
                    return;
                }
                SmallFile yaml(file, seenFiles_);
                NoteFile(file, yaml.Status());
                const LutrisGame game = ReadLutrisGame(yaml.Stream());
                // The parser is called whatever the status, but its outcome is noted just for a
                // file that was opened. Otherwise a missing or repeated file could get a second,
                // misleading note on its content.
                if (yaml.Status() == SmallFile::Opened::Yes) {
                    NoteParse(file, game.outcome, "not YAML");
                    if (game.outcome == ParseOutcome::Read && !game.prefix && !game.exe) {
                        notebook_.Note(file, Finding::NoGame,
                                       "names no game: prefix: and no game: exe:");
                    }
                }
                // The prefix goes before the program, so a game in one of its program folders is
                // listed from there. The program's path then finds games kept elsewhere, and a
                // folder reached both ways is dropped by its identity.
                if (game.prefix) {
                    SearchPrefix(Origin::Lutris, Expanded(*game.prefix));
                }
                if (game.exe) {
                    AddGameAround(Origin::Lutris, Expanded(*game.exe));
                }
            }
        }
        // Each folder in ~/Games is tried as a prefix. One without a drive_c, directly or under
        // pfx, adds nothing to the result.
        SearchPrefixesIn(Origin::Lutris, InHome("Games"));
    }

    void Heroic() {
        for (const fs::path& config :
             {ConfigHome(places_) / "heroic", InHome(kFlatpakHeroic) / "config/heroic"}) {
            for (const fs::path& file : LauncherFiles(config / "GamesConfig", ".json")) {
                if (OutOfTime(file)) {
                    return;
                }
                SmallFile json(file, seenFiles_);
                NoteFile(file, json.Status());
                // Filled in by HeroicWinePrefixes, and used below only when the file was opened.
                ParseOutcome outcome{};
                const std::vector<std::string> prefixes =
                    HeroicWinePrefixes(json.Stream(), outcome);
                if (json.Status() == SmallFile::Opened::Yes) {
                    NoteParse(file, outcome, "not a JSON object");
                    if (outcome == ParseOutcome::Read && prefixes.empty()) {
                        notebook_.Note(file, Finding::NoGame, "names no winePrefix");
                    }
                }
                notebook_.NoteCount(file, std::min(prefixes.size(), kMaxPathsPerFile + 1),
                                    kMaxPathsPerFile + 1, "prefixes");
                for (const std::string& prefix : FirstPaths(prefixes)) {
                    SearchPrefix(Origin::Heroic, Expanded(prefix));
                }
            }
        }
        // Prefixes lie two levels down here: the outer folders are gone through first, and each
        // folder inside them is a prefix to search, as in Prefixes/kind/app.
        const fs::path kinds = InHome("Games/Heroic/Prefixes");
        const std::vector<fs::path> kindFolders = ChildFolders(kinds);
        if (kindFolders.empty()) {
            notebook_.NoteEmpty(kinds, "no folder in it");
        }
        for (const fs::path& kind : kindFolders) {
            SearchPrefixesIn(Origin::Heroic, kind);
        }
        // Games installed straight into Heroic's folder, outside a prefix. They come after the
        // prefixes, so a game reached both ways keeps the entry from its prefix.
        AddGamesIn(Origin::Heroic, InHome("Games/Heroic"));
    }

    void Bottles() {
        for (const fs::path& bottles : {DataHome(places_) / "bottles/bottles",
                                        InHome(kFlatpakBottles) / "data/bottles/bottles"}) {
            SearchPrefixesIn(Origin::Bottles, bottles);
        }
    }

    // A reference, not a copy: the caller's places must outlive the Searcher. Search meets this by
    // creating and running it within one expression.
    const SearchPlaces& places_;
    SearchNotebook notebook_;
    SearchResult result_;
    // The sets hold identities instead of paths, so two paths to one folder or file match. They
    // are separate because a folder is judged for a different role in each, as a game folder or as
    // the drive_c of a prefix.
    std::set<FolderId> seenGames_;
    std::set<FolderId> seenPrefixes_;
    // Shared by the Steam, Lutris and Heroic steps and handed to each SmallFile, which reports a
    // file already read under another name as ReadBefore.
    std::set<FileId> seenFiles_;
};

}  // namespace

SearchPlaces SearchPlacesFromEnvironment() {
    // An empty HOME is treated like an unset one and sends the lookup to the password entry. The
    // other variables are passed on as they are and judged where they are used.
    const std::optional<std::string> home = Environment("HOME");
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

SearchResult Search(const SearchPlaces& places, std::chrono::milliseconds timeBudget, Notes notes) {
    // Each call starts with fresh sets, notes and time budget, so nothing carries over from one
    // search to the next.
    return Searcher(places, timeBudget, notes).Run();
}

std::vector<GameInstall> FindGames(const SearchPlaces& places,
                                   std::chrono::milliseconds timeBudget) {
    return Search(places, timeBudget).games;
}

// Takes the bin folder itself, unlike HoldsGameSettings, which starts from the game folder and
// looks names up within the search's bounds. With the error_code overload, a file that cannot be
// examined gives false instead of an exception.
bool HoldsSettingsFile(const fs::path& binFolder) {
    const std::optional<fs::path> file = ini::ResolveIgnoringCase(binFolder / kSettingsFileName);
    std::error_code error;
    return file && fs::is_regular_file(*file, error);
}

}  // namespace locate
