// The Load event's game folder on Windows: under ProgramFiles, joined as plain text.
#include "settings/game_folder_windows.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"
#include "text/path_text.h"

namespace {

using settings::FolderSource;

TEST(StartGameFolders, UnderProgramFilesJoinedAsPlainText) {
    testing_support::TempDir withGame, without;
    // The same folder name is given twice, as UTF-8 bytes for the file written here and as UTF-16
    // for the path, so the settings file is found only if both spellings meet on disk.
    withGame.Write("Programmes \xc3\xa9t\xc3\xa9/Ostrevane/bin/OV3Init.ini", "[OV3_INIT]\r\n");
    const std::string there = text::PathText(withGame.Path() / L"Programmes \u00e9t\u00e9");
    const std::string empty = text::PathText(without.Path());
    // The join adds its own separator whatever the value ends with, so a trailing backslash gives
    // two in a row, and an empty or unset value leaves a folder that starts with one.
    const struct {
        const char* name;
        std::optional<std::string> programFiles;
        std::string folder;
        FolderSource source;
    } cases[] = {
        {"the settings file there", there, there + "\\Ostrevane\\bin", FolderSource::ProgramFiles},
        {"no settings file there", empty, empty + "\\Ostrevane\\bin", FolderSource::Nothing},
        {"a trailing separator kept", there + "\\", there + "\\\\Ostrevane\\bin",
         FolderSource::ProgramFiles},
        {"set but empty", "", "\\Ostrevane\\bin", FolderSource::Nothing},
        {"not set", std::nullopt, "\\Ostrevane\\bin", FolderSource::Nothing},
    };
    for (const auto& c : cases) {
        const settings::GameFolders folders = settings::StartGameFolders(c.programFiles);
        EXPECT_EQ(folders.defaultFolder, c.folder) << c.name;
        EXPECT_EQ(folders.source, c.source) << c.name;
        // No installs are listed in any row, even where the settings file is there.
        EXPECT_TRUE(folders.installs.empty()) << c.name;
    }
}

// The value is taken as the system gives it, in UTF-16, whatever the ANSI code page.
TEST(StartGameFolders, FromTheEnvironment) {
    testing_support::TempDir root;
    root.Write("\xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0/Ostrevane/bin/OV3Init.ini", "[OV3_INIT]\r\n");
    // The three UTF-16 units spell the same name as the nine UTF-8 bytes written above.
    const std::filesystem::path programFiles = root.Path() / L"\u30B2\u30FC\u30E0";
    ASSERT_EQ(::_wputenv_s(L"ProgramFiles", programFiles.c_str()), 0);
    const settings::GameFolders folders = settings::StartGameFolders();
    EXPECT_EQ(folders.defaultFolder, text::PathText(programFiles) + "\\Ostrevane\\bin");
    EXPECT_EQ(folders.source, FolderSource::ProgramFiles);
    // An empty value removes the variable on Windows, so the last call sees it as not set, and
    // later tests in this process don't inherit the temporary folder.
    ASSERT_EQ(::_wputenv_s(L"ProgramFiles", L""), 0);
    EXPECT_EQ(settings::StartGameFolders().defaultFolder, "\\Ostrevane\\bin");
}

}  // namespace
