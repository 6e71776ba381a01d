/*
 * Builds a Steam layout on two drives, the libraryfolders.vdf text and the registry values that
 * lead to it. Texts go in with $C and $D, Expanded turns these into the real folders before a path
 * is used or a file written, and Described turns a found path back, so that expectations need not
 * know the random folder names.
 */
#include "tests/support/fake_steam_windows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <stdexcept>
#include <utility>

#include "text/ascii_case.h"
#include "text/path_text.h"

namespace fs = std::filesystem;

namespace testing_support {
namespace {

fs::path FolderOnD() {
    // CreateDirectoryW also fails when the name is taken, so the folder returned is newly made and
    // the destructor may delete it whole.
    std::random_device random;
    const fs::path folder = L"D:\\steam-" + std::to_wstring(random());
    if (!::CreateDirectoryW(folder.c_str(), nullptr)) {
        throw std::runtime_error(
            "no D: drive to write on: run through scripts/run_in_own_wine_prefix.sh");
    }
    return folder;
}

}  // namespace

FakeSteam::FakeSteam() : d_(FolderOnD()) {}

FakeSteam::~FakeSteam() {
    std::error_code ignored;
    fs::remove_all(d_, ignored);
}

std::string FakeSteam::Expanded(std::string text) const {
    for (const auto& [mark, folder] : {std::pair{"$C", c_.Path()}, std::pair{"$D", d_}}) {
        // Both marks are two characters long, and the search goes on behind the inserted folder.
        // With d_ at D:\steam-7, "$D\lib" becomes "D:\steam-7\lib".
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            const std::string root = text::PathText(folder);
            text.replace(at, 2, root);
            at += root.size();
        }
    }
    return text;
}

fs::path FakeSteam::PathOf(const std::string& text) const {
    return text::PathFromUtf8(Expanded(text)).value();
}

void FakeSteam::Game(const std::string& relative, const std::string& bytes) const {
    File(relative + "\\bin\\OV3Init.ini", bytes);
}

void FakeSteam::File(const std::string& relative, const std::string& text) const {
    const fs::path file = PathOf(relative);
    fs::create_directories(file.parent_path());
    // Binary mode keeps line ends as given. Marks are replaced in the content as well as in the
    // path.
    std::ofstream(file, std::ios::binary) << Expanded(text);
}

void FakeSteam::Folder(const std::string& relative) const {
    fs::create_directories(PathOf(relative));
}

std::string FakeSteam::Described(const fs::path& path) const {
    const std::string text = text::PathText(path);
    for (const auto& [mark, folder] : {std::pair{"$C", c_.Path()}, std::pair{"$D", d_}}) {
        const std::string root = text::PathText(folder);
        // The length check comes first, so that substr yields as many characters as the root has.
        // With d_ at D:\steam-7, "d:\STEAM-7\Lib" becomes "$D\Lib": the rest keeps its own case.
        if (text.size() >= root.size() &&
            text::EqualIgnoringAsciiCase(std::string_view(text).substr(0, root.size()), root)) {
            return mark + text.substr(root.size());
        }
    }
    // A path below neither folder comes back in full.
    return text;
}

std::wstring AsSteamWritesIt(std::wstring path) {
    for (wchar_t& c : path) {
        c = c == L'\\' ? L'/' : text::AsciiLower(c);
    }
    return path;
}

std::string LibraryFolders(const std::vector<std::string>& paths) {
    std::string vdf = "\"libraryfolders\"\n{\n";
    // The entries are numbered from "0" in the order of paths; an empty list leaves a block
    // without entries. Marks should be expanded beforehand, since File would put a folder in later
    // without this escaping.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::string escaped;
        for (char c : paths[i]) {
            escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        }
        vdf += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + escaped +
               "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"0\"\n\t\t}\n"
               "\t}\n";
    }
    return vdf + "}\n";
}

void SteamRegistry::SetText(HKEY root, const wchar_t* key, const wchar_t* name,
                            const std::wstring& text) {
    // The size is in bytes and includes the closing null: "ab" counts 3 wide characters, 6 bytes.
    // A failed ASSERT_EQ marks the test failed but returns only from this method.
    ASSERT_EQ(::RegSetKeyValueW(root, key, name, REG_SZ, text.c_str(),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

void SteamRegistry::SetNumber(HKEY root, const wchar_t* key, const wchar_t* name, DWORD number) {
    ASSERT_EQ(::RegSetKeyValueW(root, key, name, REG_DWORD, &number, sizeof number), ERROR_SUCCESS);
}

// Runs at both ends of the object's life, so values left by an earlier run do not reach the test.
// The results are dropped, as a tree that is not there is no failure.
void SteamRegistry::Delete() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Valve");
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\Valve");
}

}  // namespace testing_support
