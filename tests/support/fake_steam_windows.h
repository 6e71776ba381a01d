#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "locate/game_search_windows.h"
#include "tests/support/temp_dir.h"

// Steam's folders and registry values as a test lays them out, on Windows under Wine, in a Wine
// prefix of the test's own (scripts/run_in_own_wine_prefix.sh): its D: drive is an empty folder
// of the run's, and its registry the test's to change.
namespace testing_support {

// A layout of Steam's folders on two drives: a temporary folder on C: and a fresh one on D:,
// both gone with it. Paths are written "$C\..." and "$D\..." for them.
class FakeSteam {
public:
    FakeSteam();
    ~FakeSteam();
    FakeSteam(const FakeSteam&) = delete;
    FakeSteam& operator=(const FakeSteam&) = delete;

    locate::WindowsPlaces& Places() { return places_; }

    // text with $C and $D replaced by the drives' folders.
    std::string Expanded(std::string text) const;
    std::filesystem::path PathOf(const std::string& text) const;
    std::wstring Wide(const std::string& text) const { return PathOf(text).wstring(); }

    // A game folder: relative\bin\OV3Init.ini, holding bytes.
    void Game(const std::string& relative, const std::string& bytes = "") const;
    // A file with text ($C and $D replaced); a folder.
    void File(const std::string& relative, const std::string& text) const;
    void Folder(const std::string& relative) const;

    // A path found, written back with $C and $D; the drives' folders matched without regard to
    // case, as the system matches them.
    std::string Described(const std::filesystem::path& path) const;

private:
    TempDir c_;
    std::filesystem::path d_;
    locate::WindowsPlaces places_;
};

// A path as Steam writes SteamPath in the registry: in lower case, with forward slashes.
std::wstring AsSteamWritesIt(std::wstring path);

// A libraryfolders.vdf as Steam writes it, each path's backslashes escaped.
std::string LibraryFolders(const std::vector<std::string>& paths);

// Steam's registry values, set in the test's own prefix and deleted when it ends.
class SteamRegistry {
public:
    static constexpr const wchar_t* kUserKey = L"Software\\Valve\\Steam";
    static constexpr const wchar_t* kMachineKey = L"SOFTWARE\\WOW6432Node\\Valve\\Steam";

    SteamRegistry() { Delete(); }
    ~SteamRegistry() { Delete(); }
    SteamRegistry(const SteamRegistry&) = delete;
    SteamRegistry& operator=(const SteamRegistry&) = delete;

    // Fail the test when the value cannot be set.
    static void SetText(HKEY root, const wchar_t* key, const wchar_t* name,
                        const std::wstring& text);
    static void SetNumber(HKEY root, const wchar_t* key, const wchar_t* name, DWORD number);

private:
    static void Delete();
};

}  // namespace testing_support
