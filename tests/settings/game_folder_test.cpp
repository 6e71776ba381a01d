// The default game folder is joined as plain text from ProgramFiles, whatever it holds.
#include "settings/game_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(DefaultGameFolder, JoinsProgramFilesAsPlainText) {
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

TEST(FolderPrompt, NamesTheGameFolder) {
    EXPECT_EQ(settings::FolderPrompt(),
              "Select the game folder (Ostrevane) in the list below, then click OK.");
}

}  // namespace
