// The default game folder: the first place that holds the settings file, in a fixed order, and
// $ProgramFiles/Ostrevane/bin joined as plain text when none does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "settings/game_folder_linux.h"
#include "settings/remembered_folder.h"
#include "settings/remembered_music.h"
#include "settings/save_command.h"
#include "settings/tool_settings_file_linux.h"
#include "tests/support/held_search.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_bound.h"

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(DefaultGameFolder, JoinsProgramFilesAsPlainTextWhenNothingIsFound) {
    const struct {
        std::optional<std::string> programFiles;
        std::string folder;
    } cases[] = {
        {"/opt/games", "/opt/games/Ostrevane/bin"},
        {"/opt/games/", "/opt/games//Ostrevane/bin"},
        {"", "/Ostrevane/bin"},
        {std::nullopt, "/Ostrevane/bin"},
    };
    for (const auto& c : cases) {
        if (c.programFiles) {
            setenv("ProgramFiles", c.programFiles->c_str(), 1);
        } else {
            unsetenv("ProgramFiles");
        }
        EXPECT_EQ(settings::DefaultGameFolder(), c.folder) << c.programFiles.value_or("(unset)");
    }
    unsetenv("ProgramFiles");
}

// A folder prepared ahead answers the next call alone, from the environment it was prepared in.
TEST(DefaultGameFolder, PreparedAnswerServesTheNextCallOnly) {
    const testing_support::TempDir root;
    root.Write("pf/Ostrevane/bin/OV3Init.ini", "[OV3_INIT]\nLanguage=English\n");
    setenv("ProgramFiles", (root.Path() / "pf").c_str(), 1);
    settings::PrepareGameFolders();
    setenv("ProgramFiles", "/opt/elsewhere", 1);
    EXPECT_EQ(settings::DefaultGameFolder(), (root.Path() / "pf/Ostrevane/bin").string());
    EXPECT_EQ(settings::DefaultGameFolder(), "/opt/elsewhere/Ostrevane/bin");
    unsetenv("ProgramFiles");
}

// The window's start folder comes at once: while the search runs, the folder the default is when
// nothing is found, and the search's answer later; a quicker place or a search that has answered
// gives the default itself, with where it came from. The search runs whatever gives the default,
// for the installs the window offers. Under a temporary root, "pf" is the programs folder and
// "home" holds the game in ~/.wine and in a Proton prefix.
TEST(TakeStartFolders, NeverWaitsForTheSearch) {
    using settings::FolderSource;
    const std::string wineBin = "@/home/.wine/drive_c/Program Files/Ostrevane/bin";
    const std::string pfBin = "@/pf/Ostrevane/bin";
    const struct {
        const char* name;
        bool inProgramFiles;
        bool searchAnswered;
        std::string start;
        FolderSource source;
        std::string later;
        FolderSource laterSource;
    } cases[] = {
        {"the search still running", false, false, pfBin, FolderSource::Nothing, wineBin,
         FolderSource::FirstFound},
        {"the programs folder holds the file", true, false, pfBin, FolderSource::ProgramFiles,
         pfBin, FolderSource::ProgramFiles},
        {"the search has answered", false, true, wineBin, FolderSource::FirstFound, "", {}},
    };
    for (const auto& c : cases) {
        const testing_support::TempDir root;
        const std::string at = root.Path().string();
        const auto expand = [&at](std::string text) {
            return text.starts_with('@') ? at + text.substr(1) : text;
        };
        root.Write("home/.wine/drive_c/Program Files/Ostrevane/bin/OV3Init.ini", "");
        root.Write(
            "home/.local/share/Steam/steamapps/compatdata/7/pfx/drive_c/Program Files/Ostrevane/"
            "bin/OV3Init.ini",
            "");
        if (c.inProgramFiles) {
            root.Write("pf/Ostrevane/bin/OV3Init.ini", "");
        }
        setenv("ProgramFiles", (root.Path() / "pf").c_str(), 1);
        settings_testing::HeldSearch search(
            {root.Path() / "home", std::nullopt, std::nullopt, std::nullopt});
        search.Prepare();
        if (c.searchAnswered) {
            search.Answer();
            search.AnswerGiven();
        }
        const settings::StartFolders start = settings::TakeStartFolders();
        EXPECT_EQ(start.known.defaultFolder, expand(c.start)) << c.name;
        EXPECT_EQ(start.known.source, c.source) << c.name;
        EXPECT_EQ(start.known.installs.size(), c.searchAnswered ? 2u : 0u) << c.name;
        EXPECT_EQ(start.searched.has_value(), !c.searchAnswered) << c.name;
        if (start.searched) {
            search.Answer();
            const settings::GameFolders later = start.searched->result();
            EXPECT_EQ(later.defaultFolder, expand(c.later)) << c.name;
            EXPECT_EQ(later.source, c.laterSource) << c.name;
            ASSERT_EQ(later.installs.size(), 2u) << c.name;
            EXPECT_EQ(later.installs[0].origin, locate::Origin::WinePrefix) << c.name;
            EXPECT_EQ(later.installs[1].origin, locate::Origin::ProtonPrefix) << c.name;
        }
    }
    unsetenv("ProgramFiles");
}

// Asked while the search runs, EndAnsweredSearch returns at once; asked once it has answered, it
// joins the search's thread, and the C library hands that thread's stack to the next thread
// started instead of keeping it, with the pages the search used, beside a new one.
TEST(EndAnsweredSearch, GivesTheSearchStackToTheNextThread) {
    std::atomic<std::uintptr_t> searchStack{0};
    std::promise<void> answer;
    const std::shared_future<void> answered = answer.get_future().share();
    QFuture<settings::GameFolders> folders =
        settings::PrepareGameFolders([&searchStack, answered](const locate::SearchPlaces&) {
            const int onTheStack = 0;
            searchStack = reinterpret_cast<std::uintptr_t>(&onTheStack);
            answered.wait_for(testing_support::WaitBound());
            return std::vector<locate::GameInstall>{};
        });
    settings::EndAnsweredSearch();
    EXPECT_FALSE(folders.isFinished()) << "it waited for the search";
    answer.set_value();
    folders.waitForFinished();
    settings::EndAnsweredSearch();

    std::uintptr_t nextStack = 0;
    std::thread([&nextStack] {
        const int onTheStack = 0;
        nextStack = reinterpret_cast<std::uintptr_t>(&onTheStack);
    }).join();
    const std::uintptr_t distance =
        nextStack > searchStack ? nextStack - searchStack : searchStack - nextStack;
    EXPECT_LT(distance, 64u * 1024) << "the next thread runs on a stack of its own";
    settings::DefaultGameFolder();  // takes the answer, for the next test to prepare afresh
}

// Under a temporary root: "pf" is the programs folder, "home" the home folder, "kept" the
// remembered game folder; "@" stands for the root.
TEST(DefaultGameFolder, FirstPlaceHoldingTheSettingsFile) {
    const std::string wineBin = "@/home/.wine/drive_c/Program Files/Ostrevane/bin";
    const struct {
        const char* name;
        bool programFilesSet;
        bool inProgramFiles;
        bool remembered;
        bool rememberedGone;
        bool inWinePrefix;
        std::string folder;
    } cases[] = {
        {"programs folder first", true, true, true, false, true, "@/pf/Ostrevane/bin"},
        {"then the remembered folder", true, false, true, false, true, "@/kept/Ostrevane/bin"},
        {"then the search", true, false, false, false, true, wineBin},
        {"a remembered folder that is gone is ignored", false, false, true, true, true, wineBin},
        {"ProgramFiles unset", false, false, false, false, true, wineBin},
        {"nothing anywhere", true, false, true, true, false, "@/pf/Ostrevane/bin"},
        {"nothing anywhere, ProgramFiles unset", false, false, false, false, false,
         "/Ostrevane/bin"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir root;
        const std::string at = root.Path().string();
        const auto expand = [&at](std::string text) {
            return text.starts_with('@') ? at + text.substr(1) : text;
        };
        const std::string file = "/bin/OV3Init.ini";
        if (c.inProgramFiles) {
            root.Write("pf/Ostrevane" + file, "");
        }
        if (c.inWinePrefix) {
            root.Write("home/.wine/drive_c/Program Files/Ostrevane" + file, "");
        }
        const locate::SearchPlaces places{root.Path() / "home", std::nullopt, std::nullopt,
                                          (root.Path() / "config").string()};
        if (c.remembered) {
            root.Write("kept/Ostrevane" + file, "");
            settings::RememberGameFolder(settings::ToolSettingsFile(places),
                                         at + "/kept/Ostrevane/bin");
            if (c.rememberedGone) {
                std::filesystem::remove(root.Path() / ("kept/Ostrevane" + file));
            }
        }
        const auto programFiles = c.programFilesSet ? std::optional(at + "/pf") : std::nullopt;
        EXPECT_EQ(settings::DefaultGameFolder(programFiles, places), expand(c.folder)) << c.name;
    }
}

TEST(RememberedFolder, KeptInTheToolsOwnFileUnderTheConfigFolder) {
    testing_support::TempDir root;
    root.Write("game/bin/OV3Init.ini", "");
    const std::string folder = (root.Path() / "game/bin").string();
    const locate::SearchPlaces places{"/nonexistent", std::nullopt, std::nullopt,
                                      (root.Path() / "config").string()};
    settings::RememberGameFolder(settings::ToolSettingsFile(places), folder);
    EXPECT_EQ(settings::ToolSettingsFile(places),
              root.Path() / "config/ostrevane/ostrevane-language.conf");
    EXPECT_TRUE(std::filesystem::is_regular_file(settings::ToolSettingsFile(places)));
    EXPECT_EQ(settings::RememberedGameFolder(settings::ToolSettingsFile(places)), folder);
}

// What is read back from the tool's file: a folder only from a small regular file that holds
// the key, whatever bytes the folder's name is made of. A pipe in its place is no file, and is
// not waited on.
TEST(RememberedFolder, ReadOnlyFromASmallRegularFile) {
    const std::string notUtf8 = "/games/lat\xE9/Ostrevane/bin";
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& file)> make;
        std::optional<std::string> stored;
    } cases[] = {
        {"written by an earlier version",
         [](const auto& file) { WriteFile(file, "[General]\ngameFolder=/games/Ostrevane/bin\n"); },
         "/games/Ostrevane/bin"},
        {"remembered here, not UTF-8",
         [&](const auto& file) {
             const locate::SearchPlaces places{"/nonexistent", std::nullopt, std::nullopt,
                                               file.parent_path().parent_path().string()};
             settings::RememberGameFolder(settings::ToolSettingsFile(places), notUtf8);
         },
         notUtf8},
        {"no key", [](const auto& file) { WriteFile(file, "[General]\n"); }, std::nullopt},
        {"larger than a settings line can be",
         [](const auto& file) {
             WriteFile(file,
                       "[General]\ngameFolder=/games/Ostrevane/bin\n" + std::string(100'000, ';'));
         },
         std::nullopt},
        {"a pipe",
         [](const auto& file) {
             std::filesystem::create_directories(file.parent_path());
             ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        const testing_support::TempDir root;
        const locate::SearchPlaces places{"/nonexistent", std::nullopt, std::nullopt,
                                          (root.Path() / "config").string()};
        c.make(settings::ToolSettingsFile(places));
        EXPECT_EQ(settings::StoredGameFolder(settings::ToolSettingsFile(places)), c.stored)
            << c.name;
    }
}

// The music switch shares the tool's file with the remembered folder: each kept beside the other,
// the music on unless the file says it was turned off.
TEST(RememberedMusic, OnUnlessTurnedOffBesideTheFolder) {
    const struct {
        const char* name;
        std::optional<std::string> file;
        bool on;
    } cases[] = {
        {"no file", std::nullopt, true},
        {"no key", "[General]\ngameFolder=/g/bin\n", true},
        {"turned off", "[General]\ngameFolder=/g/bin\nplayMusic=false\n", false},
        {"turned on again", "[General]\nplayMusic=true\n", true},
        {"a value of another program", "[General]\nplayMusic=0\n", true},
    };
    for (const auto& c : cases) {
        const testing_support::TempDir root;
        const locate::SearchPlaces places{"/nonexistent", std::nullopt, std::nullopt,
                                          (root.Path() / "config").string()};
        if (c.file) {
            WriteFile(settings::ToolSettingsFile(places), *c.file);
        }
        EXPECT_EQ(settings::RememberedMusicOn(settings::ToolSettingsFile(places)), c.on) << c.name;
    }
    const testing_support::TempDir root;
    const locate::SearchPlaces places{"/nonexistent", std::nullopt, std::nullopt,
                                      (root.Path() / "config").string()};
    settings::RememberGameFolder(settings::ToolSettingsFile(places), "/g/bin");
    settings::RememberMusicOn(settings::ToolSettingsFile(places), false);
    EXPECT_FALSE(settings::RememberedMusicOn(settings::ToolSettingsFile(places)));
    EXPECT_EQ(settings::StoredGameFolder(settings::ToolSettingsFile(places)), "/g/bin");
    settings::RememberGameFolder(settings::ToolSettingsFile(places), "/h/bin");
    EXPECT_FALSE(settings::RememberedMusicOn(settings::ToolSettingsFile(places)));
}

TEST(FolderPrompt, NamesTheGameFolder) {
    EXPECT_EQ(settings::FolderPrompt(),
              "Select the game folder (Ostrevane) in the list below, then click OK.");
}

}  // namespace
