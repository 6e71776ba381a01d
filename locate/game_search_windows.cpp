#include "locate/game_search_windows.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "ini/ini_file.h"
#include "ini/unique_handle_windows.h"
#include "locate/game_files.h"
#include "locate/vdf_reader.h"
#include "text/path_text.h"

namespace fs = std::filesystem;

namespace locate {
namespace {

// Where Steam names its own folder: the user's key first, then the machine's, which the
// installer writes in the registry's 32-bit view.
constexpr const wchar_t* kUserSteamKey = L"Software\\Valve\\Steam";
constexpr const wchar_t* kMachineSteamKey = L"SOFTWARE\\WOW6432Node\\Valve\\Steam";
constexpr const wchar_t* kUserSteamPlace = L"HKEY_CURRENT_USER\\Software\\Valve\\Steam";
constexpr const wchar_t* kMachineSteamPlace =
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Valve\\Steam";

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::optional<std::wstring> Environment(const wchar_t* name) {
    const wchar_t* value = ::_wgetenv(name);
    return value != nullptr ? std::optional<std::wstring>(value) : std::nullopt;
}

// A text value of the registry, as stored; nothing when it is missing, empty, not text, or
// kMaxPathLength characters or longer (which the buffer leaves no room for).
std::optional<std::wstring> RegistryText(HKEY root, const wchar_t* key, const wchar_t* name) {
    std::wstring text(kMaxPathLength + 1, L'\0');
    DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (::RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, text.data(), &bytes) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    text.resize(bytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') {
        text.pop_back();
    }
    if (text.empty() || text.size() >= kMaxPathLength) {
        return std::nullopt;
    }
    return text;
}

// A name of the game's files, all ASCII, as a path.
fs::path Named(std::string_view name) {
    return text::PathFromUtf8(name).value_or(fs::path());
}

// The identity of a file or folder: its volume's serial number and its index on the volume.
// Two paths to one (in another case, through another drive letter or a link) have the same.
using FileIdentity = std::tuple<DWORD, DWORD, DWORD>;

// Nothing when path is not a folder.
std::optional<FileIdentity> FolderIdentity(const fs::path& path) {
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    // Opening a folder needs the backup-semantics flag; reading its attributes needs no right
    // to list it.
    const ini::UniqueHandle folder(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                                 nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!folder.Valid() || !::GetFileInformationByHandle(folder.Get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// The folder of folder named name, without regard to case, as its own folder spells it.
std::optional<fs::path> FolderNamed(const fs::path& folder, const fs::path& name) {
    if (!folder.is_absolute()) {
        return std::nullopt;
    }
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW((folder / name).c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    ::FindClose(search);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return std::nullopt;
    }
    return folder / found.cFileName;
}

// Whether folder holds bin\OV3Init.ini as a file.
bool HoldsGameSettings(const fs::path& folder) {
    const fs::path file = folder / Named(kBinFolderName) / Named(kSettingsFileName);
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH || error == ERROR_NOT_READY ||
           error == ERROR_INVALID_DRIVE;
}

}  // namespace

// Asked only for notes.
std::pair<Finding, std::string> WhyEmpty(const fs::path& folder, std::string_view readable) {
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (IsMissing(::GetLastError())) {
            return {Finding::Missing, {}};
        }
        return {Finding::Unreadable, "cannot be looked at"};
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return {Finding::Missing, "not a folder"};
    }
    return {Finding::NoGame, std::string(readable)};
}

namespace {

// Why a launcher file was not read. Asked only for notes.
std::pair<Finding, std::string> WhyNotRead(const fs::path& file) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) {
        if (IsMissing(::GetLastError())) {
            return {Finding::Missing, {}};
        }
        return {Finding::Unreadable, {}};
    }
    if ((data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return {Finding::Missing, "not a regular file, never opened"};
    }
    const std::uint64_t size =
        (std::uint64_t{data.nFileSizeHigh} << 32) | std::uint64_t{data.nFileSizeLow};
    if (size > kLauncherFileCap) {
        return {Finding::OverSizeCap, "larger than 4 MiB"};
    }
    return {Finding::Unreadable, {}};
}

class Searcher {
public:
    Searcher(const WindowsPlaces& places, std::chrono::milliseconds timeBudget, Notes notes)
        : places_(places), notebook_(timeBudget, notes) {}

    WindowsSearchResult Run() {
        if (const std::optional<fs::path> steam = SteamFolder()) {
            AddLibraries(*steam);
        }
        for (const fs::path& library : result_.libraries) {
            AddGameIn(library / L"steamapps" / L"common");
        }
        result_.notes = notebook_.Take();
        return std::move(result_);
    }

private:
    // Whether the search's time is spent; the first place it stops at says so.
    bool OutOfTime(const fs::path& place) {
        return notebook_.OutOfTime(place, "library or game folder");
    }

    // A folder as a launcher names it: an absolute path, its slashes made the system's own.
    std::optional<fs::path> Folder(fs::path path, const fs::path& namedIn) {
        if (!path.is_absolute()) {
            notebook_.Note(namedIn, Finding::Missing,
                           "names " + text::PathText(path) + ": not an absolute path");
            return std::nullopt;
        }
        return path.make_preferred();
    }

    // Steam's own folder: the user's SteamPath, else the machine's InstallPath.
    std::optional<fs::path> SteamFolder() {
        const auto set = [](const std::optional<std::wstring>& value) {
            return value && !value->empty();
        };
        if (set(places_.steamPath)) {
            return Folder(*places_.steamPath, kUserSteamPlace);
        }
        if (set(places_.steamInstallPath)) {
            return Folder(*places_.steamInstallPath, kMachineSteamPlace);
        }
        notebook_.Note(
            kUserSteamPlace, Finding::Missing,
            "no SteamPath, and no InstallPath under HKEY_LOCAL_MACHINE: Steam is not installed");
        return std::nullopt;
    }

    // A library counts by its steamapps folder, once. Whether it has one.
    bool AddLibrary(const fs::path& library) {
        const fs::path steamapps = library / L"steamapps";
        const std::optional<FileIdentity> id = FolderIdentity(steamapps);
        if (!id) {
            notebook_.NoteEmpty(steamapps, "");
        } else if (seenLibraries_.insert(*id).second) {
            result_.libraries.push_back(library);
        } else {
            notebook_.Note(library, Finding::SeenBefore, "the same Steam library as one before");
        }
        return id.has_value();
    }

    // Steam's own folder, then the libraries its libraryfolders.vdf lists.
    void AddLibraries(const fs::path& steam) {
        if (!AddLibrary(steam) && !FolderIdentity(steam)) {
            return;  // no Steam here: its listing is not looked for either
        }
        const fs::path file = steam / L"steamapps" / L"libraryfolders.vdf";
        const std::optional<std::string> listing = ini::ReadSettingsFile(file, kLauncherFileCap);
        if (!listing) {
            if (notebook_.Keeps()) {
                const auto [finding, detail] = WhyNotRead(file);
                notebook_.Note(file, finding, detail);
            }
            return;
        }
        const vdf::LibraryFolders folders = vdf::ReadLibraryFolders(*listing);
        NoteParse(file, folders.outcome);
        if (folders.paths.size() > kMaxPathsPerFile) {
            notebook_.Note(file, Finding::OverBound,
                           "at most " + std::to_string(kMaxPathsPerFile) +
                               " libraries taken, any more passed over");
        }
        const std::size_t taken = std::min(folders.paths.size(), kMaxPathsPerFile);
        for (std::size_t i = 0; i < taken && !OutOfTime(file); ++i) {
            if (const std::optional<fs::path> library = LibraryNamed(folders.paths[i], file)) {
                AddLibrary(*library);
            }
        }
    }

    // A library as libraryfolders.vdf names it, in UTF-8. One too long for any system call is
    // nothing, before it costs a path object of a million parts.
    std::optional<fs::path> LibraryNamed(const std::string& text, const fs::path& file) {
        if (text.size() >= kMaxPathLength) {
            notebook_.Note(
                file, Finding::OverSizeCap,
                "names a library of " + std::to_string(text.size()) + " bytes, 4096 or more");
            return std::nullopt;
        }
        const std::optional<fs::path> path = text::PathFromUtf8(text);
        if (!path) {
            notebook_.Note(file, Finding::Malformed, "names a library in text that is not UTF-8");
            return std::nullopt;
        }
        return Folder(*path, file);
    }

    void NoteParse(const fs::path& file, ParseOutcome outcome) {
        if (outcome == ParseOutcome::Malformed) {
            notebook_.Note(file, Finding::Malformed, "no libraryfolders block of libraries");
        } else if (outcome == ParseOutcome::OverBound) {
            notebook_.Note(file, Finding::OverBound,
                           "too many values, too deep or too long a text");
        }
    }

    void AddGameIn(const fs::path& common) {
        if (OutOfTime(common)) {
            return;
        }
        const std::optional<fs::path> game = FolderNamed(common, Named(kGameFolderName));
        if (!game) {
            notebook_.NoteEmpty(common, "no Ostrevane folder in it");
            return;
        }
        if (!HoldsGameSettings(*game)) {
            notebook_.Note(*game, Finding::Missing, "no bin\\OV3Init.ini in it");
            return;
        }
        const std::optional<FileIdentity> id = FolderIdentity(*game);
        if (id && seenGames_.insert(*id).second) {
            result_.games.push_back({Origin::SteamLibrary, *game});
            notebook_.Note(*game, Finding::Game);
        } else {
            notebook_.Note(*game, Finding::SeenBefore, "the same game folder as one before");
        }
    }

    const WindowsPlaces& places_;
    SearchNotebook notebook_;
    WindowsSearchResult result_;
    std::set<FileIdentity> seenLibraries_;
    std::set<FileIdentity> seenGames_;
};

}  // namespace

WindowsPlaces WindowsPlacesFromSystem() {
    return {Environment(L"ProgramFiles"),
            RegistryText(HKEY_CURRENT_USER, kUserSteamKey, L"SteamPath"),
            RegistryText(HKEY_LOCAL_MACHINE, kMachineSteamKey, L"InstallPath")};
}

WindowsSearchResult Search(const WindowsPlaces& places, std::chrono::milliseconds timeBudget,
                           Notes notes) {
    return Searcher(places, timeBudget, notes).Run();
}

std::vector<GameInstall> FindGames(const WindowsPlaces& places,
                                   std::chrono::milliseconds timeBudget) {
    return Search(places, timeBudget).games;
}

}  // namespace locate
