// The default game folder on Windows, from its own places, and the window's search: started
// ahead on a thread of its own, its answer taken once, the window told on that thread once it is
// in; and where the folder picker opens.
#include "settings/game_folder_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "settings/language_file.h"
#include "settings/picker_places_windows.h"
#include "settings/remembered_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_bound.h"
#include "text/path_text.h"

namespace {

namespace fs = std::filesystem;
using settings::FolderSource;

std::string Text(const fs::path& path) {
    return text::PathText(path);
}

// A Steam whose own folder, root\Steam, holds the game, and a library it lists, root\Library,
// holding it too.
locate::WindowsPlaces SteamWithTwoInstalls(const testing_support::TempDir& root) {
    root.Write("Steam/steamapps/common/Ostrevane/bin/OV3Init.ini", "");
    root.Write("Library/steamapps/common/Ostrevane/bin/OV3Init.ini", "");
    std::string library = Text(root.Path() / "Library");
    std::string escaped;
    for (const char c : library) {
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    root.Write("Steam/steamapps/libraryfolders.vdf",
               "\"libraryfolders\" { \"0\" { \"path\" \"" + escaped + "\" } }");
    return {std::nullopt, (root.Path() / "Steam").wstring(), std::nullopt};
}

// ProgramFiles set for one test, as it was again after it.
class ProgramFilesSetTo {
public:
    explicit ProgramFilesSetTo(const fs::path& folder) {
        const wchar_t* before = ::_wgetenv(L"ProgramFiles");
        before_ = before != nullptr ? before : L"";
        ::_wputenv_s(L"ProgramFiles", folder.c_str());
    }
    ~ProgramFilesSetTo() { ::_wputenv_s(L"ProgramFiles", before_.c_str()); }
    ProgramFilesSetTo(const ProgramFilesSetTo&) = delete;
    ProgramFilesSetTo& operator=(const ProgramFilesSetTo&) = delete;

private:
    std::wstring before_;
};

// The installs found once the test lets the search answer (or the suite's wait bound passes),
// and the thread it ran on.
class HeldSearch {
public:
    explicit HeldSearch(std::vector<locate::GameInstall> installs)
        : installs_(std::move(installs)) {}
    ~HeldSearch() { Answer(); }
    HeldSearch(const HeldSearch&) = delete;
    HeldSearch& operator=(const HeldSearch&) = delete;

    settings::GameSearch Search() {
        return [installs = installs_, thread = thread_,
                answer = answer_.get_future().share()](const locate::WindowsPlaces&) {
            *thread = ::GetCurrentThreadId();
            answer.wait_for(testing_support::WaitBound());
            return installs;
        };
    }
    void Answer() {
        if (!answered_) {
            answered_ = true;
            answer_.set_value();
        }
    }
    DWORD Thread() const { return *thread_; }

private:
    std::vector<locate::GameInstall> installs_;
    std::promise<void> answer_;
    bool answered_ = false;
    std::shared_ptr<std::atomic<DWORD>> thread_ = std::make_shared<std::atomic<DWORD>>(0);
};

// Whether the thread has ended.
bool Ended(DWORD thread) {
    const HANDLE handle = ::OpenThread(SYNCHRONIZE, FALSE, thread);
    if (handle == nullptr) {
        return true;
    }
    const bool ended = ::WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    ::CloseHandle(handle);
    return ended;
}

// The window's start folder comes at once: while the search runs, the quicker places' or the
// folder joined as text; the window is told on the search's thread once the answer is in, and
// takes it then, once. Under a temporary root, "pf" is the programs folder.
TEST(TakeStartFolders, NeverWaitsForTheSearch) {
    const struct {
        const char* name;
        bool inProgramFiles;
        std::string start;
        FolderSource source;
        std::string later;
        FolderSource laterSource;
    } cases[] = {
        {"the search still running", false, "pf\\Ostrevane\\bin", FolderSource::Nothing,
         "found\\Ostrevane\\bin", FolderSource::FirstFound},
        {"the programs folder holds the file", true, "pf\\Ostrevane\\bin",
         FolderSource::ProgramFiles, "pf\\Ostrevane\\bin", FolderSource::ProgramFiles},
    };
    for (const auto& c : cases) {
        const testing_support::TempDir root;
        const std::string at = Text(root.Path()) + "\\";
        if (c.inProgramFiles) {
            root.Write("pf/Ostrevane/bin/OV3Init.ini", "");
        }
        const ProgramFilesSetTo programFiles(root.Path() / "pf");
        HeldSearch search({{locate::Origin::SteamLibrary, root.Path() / "found" / "Ostrevane"}});
        settings::PrepareGameFolders(search.Search());
        std::promise<DWORD> told;
        const settings::StartFolders start =
            settings::TakeStartFolders([&told] { told.set_value(::GetCurrentThreadId()); });
        EXPECT_TRUE(start.searching) << c.name;
        EXPECT_EQ(start.known.defaultFolder, at + c.start) << c.name;
        EXPECT_EQ(start.known.source, c.source) << c.name;
        EXPECT_TRUE(start.known.installs.empty()) << c.name;
        EXPECT_FALSE(settings::TakeSearchedFolders()) << c.name << ": an answer not in yet";

        search.Answer();
        std::future<DWORD> tellingThread = told.get_future();
        ASSERT_EQ(tellingThread.wait_for(testing_support::WaitBound()), std::future_status::ready)
            << c.name << ": the window was never told";
        EXPECT_EQ(tellingThread.get(), search.Thread()) << c.name << ": told on another thread";
        const std::optional<settings::GameFolders> later = settings::TakeSearchedFolders();
        ASSERT_TRUE(later) << c.name;
        EXPECT_EQ(later->defaultFolder, at + c.later) << c.name;
        EXPECT_EQ(later->source, c.laterSource) << c.name;
        EXPECT_EQ(later->installs.size(), 1u) << c.name;
        EXPECT_TRUE(Ended(search.Thread())) << c.name << ": the search's thread was not joined";
        EXPECT_FALSE(settings::TakeSearchedFolders()) << c.name << ": taken twice";
    }
}

// A search that has answered before the window loads gives the window's start folder itself;
// the window is then told of nothing more.
TEST(TakeStartFolders, AnAnswerInGivesTheStartFolder) {
    const testing_support::TempDir root;
    std::promise<void> in;
    settings::PrepareGameFolders(
        [&root](const locate::WindowsPlaces&) {
            return std::vector<locate::GameInstall>{
                {locate::Origin::SteamLibrary, root.Path() / "found" / "Ostrevane"}};
        },
        [&in] { in.set_value(); });
    ASSERT_EQ(in.get_future().wait_for(testing_support::WaitBound()), std::future_status::ready);
    bool toldAgain = false;
    const settings::StartFolders start =
        settings::TakeStartFolders([&toldAgain] { toldAgain = true; });
    EXPECT_FALSE(start.searching);
    EXPECT_EQ(start.known.defaultFolder, Text(root.Path() / "found" / "Ostrevane" / "bin"));
    EXPECT_EQ(start.known.source, FolderSource::FirstFound);
    EXPECT_EQ(start.known.installs.size(), 1u);
    EXPECT_FALSE(settings::TakeSearchedFolders());
    EXPECT_FALSE(toldAgain);
}

// A folder prepared ahead answers the next call alone, from the environment it was prepared in.
TEST(DefaultGameFolder, PreparedAnswerServesTheNextCallOnly) {
    const testing_support::TempDir root;
    root.Write("pf/Ostrevane/bin/OV3Init.ini", "");
    {
        const ProgramFilesSetTo programFiles(root.Path() / "pf");
        settings::PrepareGameFolders();
    }
    const ProgramFilesSetTo programFiles(L"C:\\Elsewhere");
    EXPECT_EQ(settings::DefaultGameFolder(), Text(root.Path() / "pf" / "Ostrevane" / "bin"));
    EXPECT_EQ(settings::DefaultGameFolder(), "C:\\Elsewhere\\Ostrevane\\bin");
}

// Windows's places in the shared order: %ProgramFiles%, the remembered folder, the first of
// Steam's installs. Under a temporary root, "pf" is the programs folder and "kept" the
// remembered game folder.
TEST(DefaultGameFolder, FromWindowsPlaces) {
    const struct {
        const char* name;
        bool inProgramFiles;
        bool remembered;
        bool steam;
        std::string folder;
    } cases[] = {
        {"the programs folder first", true, true, true, "pf\\Ostrevane\\bin"},
        {"then the remembered folder", false, true, true, "kept\\Ostrevane\\bin"},
        {"then Steam's own folder", false, false, true, "Steam\\steamapps\\common\\Ostrevane\\bin"},
        {"nothing anywhere", false, false, false, "pf\\Ostrevane\\bin"},
    };
    for (const auto& c : cases) {
        const testing_support::TempDir root;
        const std::string at = Text(root.Path()) + "\\";
        locate::WindowsPlaces places;
        if (c.steam) {
            places = SteamWithTwoInstalls(root);
        }
        places.programFiles = (root.Path() / "pf").wstring();
        if (c.inProgramFiles) {
            root.Write("pf/Ostrevane/bin/OV3Init.ini", "");
        }
        const fs::path toolFile = root.Path() / "tool.conf";
        if (c.remembered) {
            root.Write("kept/Ostrevane/bin/OV3Init.ini", "");
            settings::RememberGameFolder(toolFile, at + "kept\\Ostrevane\\bin");
        }
        EXPECT_EQ(settings::DefaultGameFolder(places, toolFile), at + c.folder) << c.name;
    }
}

// The picker opens in the remembered game folder, else in the first library's steamapps\common
// (the library itself without one), else where it opens by itself; it offers every install,
// then every library.
TEST(PickerPlaces, RememberedFolderElseTheFirstLibrary) {
    const struct {
        const char* name;
        bool steam;
        bool remembered;
        bool rememberedGone;
        bool common;
        std::string start;
        std::vector<std::string> shortcuts;
    } cases[] = {
        {"the remembered game folder",
         true,
         true,
         false,
         true,
         "@kept\\Ostrevane",
         {"@Steam\\steamapps\\common\\Ostrevane", "@Library\\steamapps\\common\\Ostrevane",
          "@Steam", "@Library"}},
        {"one gone: the first library's games",
         true,
         true,
         true,
         true,
         "@Steam\\steamapps\\common",
         {"@Steam\\steamapps\\common\\Ostrevane", "@Library\\steamapps\\common\\Ostrevane",
          "@Steam", "@Library"}},
        {"a library without games",
         true,
         false,
         false,
         false,
         "@Steam",
         {"@Library\\steamapps\\common\\Ostrevane", "@Steam", "@Library"}},
        {"no Steam", false, false, false, false, "", {}},
    };
    for (const auto& c : cases) {
        const testing_support::TempDir root;
        const std::string at = Text(root.Path()) + "\\";
        locate::WindowsPlaces places;
        if (c.steam) {
            places = SteamWithTwoInstalls(root);
        }
        if (!c.common) {
            fs::remove_all(root.Path() / "Steam" / "steamapps" / "common");
        }
        const fs::path toolFile = root.Path() / "tool.conf";
        if (c.remembered) {
            root.Write("kept/Ostrevane/bin/OV3Init.ini", "");
            settings::RememberGameFolder(toolFile, at + "kept\\Ostrevane\\bin");
            if (c.rememberedGone) {
                fs::remove_all(root.Path() / "kept");
            }
        }
        const auto expand = [&at](const std::string& text) {
            return text.starts_with('@') ? at + text.substr(1) : text;
        };
        const win32::FolderPickerPlaces picker = settings::PickerPlaces(places, toolFile);
        EXPECT_EQ(picker.startFolder, expand(c.start)) << c.name;
        std::vector<std::string> shortcuts;
        for (const std::string& shortcut : c.shortcuts) {
            shortcuts.push_back(expand(shortcut));
        }
        EXPECT_EQ(picker.shortcuts, shortcuts) << c.name;
    }
}

}  // namespace
