// The Save command and the folder picker loop, driven through a scripted user, checking the
// game folder text, the status line, the file's bytes and the exact sequence of boxes and pickers.
#include "settings/save_command.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "settings/game_folder_linux.h"
#include "settings/remembered_folder.h"
#include "tests/support/child_output.h"
#include "tests/support/fake_controls.h"
#include "tests/support/full_disk.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::FullDisk;
using testing_support::LanguagePanel;
using testing_support::ReadBytes;
using testing_support::RunInChild;
using testing_support::ScriptedPrompts;
using testing_support::TempDir;
using Call = ScriptedPrompts::Call;

const std::string kEnglishFile = "[OV3_INIT]\r\nLanguage=English\r\n";
const std::string kGermanFile = "[OV3_INIT]\r\nLanguage=German\r\n";
const std::string kEmptyValueFile = "[OV3_INIT]\r\nLanguage=\r\n";
constexpr std::size_t kLimit = 16 * 1024 * 1024;

Call NotFoundBox() {
    return {"MsgBox", "File not found!", "Error!!!", 48};
}
Call SuccessBox() {
    return {"MsgBox", "Sucess!", "Sucess!!!", 64};
}
Call ErrorBox(const std::string& reason) {
    return {"MsgBox", "Could not save the language: " + reason, "Error!!!", 48};
}
Call Picker() {
    return {"BrowseForFolder", settings::FolderPrompt(), "", 0};
}

// A scripted run: game folders under a temporary root ("game" holds bin/OV3Init.ini unless
// the case says otherwise); "@" in a folder or answer stands for that root.
struct SaveCase {
    const char* name;
    std::optional<std::string> gameFile;              // content of game/bin/OV3Init.ini, or no file
    bool readOnly;                                    // the settings file has no write permission
    std::string startFolder;                          // Path_Text before the click
    std::vector<std::optional<std::string>> answers;  // the picker's answers, in order
    std::vector<Call> calls;
    std::string folderAfter;
    std::string statusAfter;
    std::optional<std::string> fileAfter;  // game/bin/OV3Init.ini afterwards (nothing: absent)
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Expand(const std::string& text, const std::string& root) {
    std::string out = text;
    for (std::size_t at = out.find('@'); at != std::string::npos; at = out.find('@', at + 1)) {
        out.replace(at, 1, root);
    }
    return out;
}

std::vector<Call> Repeat(std::initializer_list<std::vector<Call>> parts) {
    std::vector<Call> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

const std::vector<Call> kWrongFolder = {Picker(), NotFoundBox()};

const SaveCase kCases[] = {
    {"FoundAndWritten",
     kEnglishFile,
     false,
     "@/game/bin",
     {},
     {SuccessBox()},
     "@/game/bin",
     "Current Language : German",
     kGermanFile},
    {"FoundWriteRefused",
     kEnglishFile,
     true,
     "@/game/bin",
     {},
     {ErrorBox("the file is read-only")},
     "@/game/bin",
     "Current Language : English",
     kEnglishFile},
    {"NotFoundCancelledAtOnce",
     std::nullopt,
     false,
     "@/nowhere/bin",
     {std::nullopt},
     {NotFoundBox(), Picker()},
     "@/nowhere/bin",
     "Current Language : Language not found",
     std::nullopt},
    {"WrongFoldersThenCancelled",
     kEnglishFile,
     false,
     "@/nowhere/bin",
     {"@/empty", "@/other", std::nullopt},
     Repeat({{NotFoundBox()}, kWrongFolder, kWrongFolder, {Picker()}}),
     "@/other/bin",
     "Current Language : Language not found",
     kEnglishFile},
    {"ThreeWrongFoldersThenGood",
     kEnglishFile,
     false,
     "@/nowhere/bin",
     {"@/empty", "@/other", "@/game/bin", "@/game"},
     Repeat({{NotFoundBox()}, kWrongFolder, kWrongFolder, kWrongFolder, {Picker(), SuccessBox()}}),
     "@/game/bin",
     "Current Language : German",
     kGermanFile},
    {"GoodFolderButWriteRefused",
     kEnglishFile,
     true,
     "@/nowhere/bin",
     {"@/game"},
     {NotFoundBox(), Picker(), ErrorBox("the file is read-only")},
     "@/game/bin",
     "Current Language : English",
     kEnglishFile},
    {"BinFolderChosenInsteadOfGameFolder",
     kEnglishFile,
     false,
     "@/nowhere/bin",
     {"@/game/bin", std::nullopt},
     Repeat({{NotFoundBox()}, kWrongFolder, {Picker()}}),
     "@/game/bin/bin",
     "Current Language : Language not found",
     kEnglishFile},
    {"KeyHoldsTheNotFoundText",
     "[OV3_INIT]\nLanguage=Language not found\n",
     false,
     "@/game/bin",
     {"@/game", std::nullopt},
     Repeat({{NotFoundBox()}, kWrongFolder, {Picker()}}),
     "@/game/bin",
     "Current Language : Language not found",
     "[OV3_INIT]\nLanguage=Language not found\n"},
    {"DriveRootKeepsItsDoubleSeparator",
     std::nullopt,
     false,
     "@/nowhere/bin",
     {"/", std::nullopt},
     Repeat({{NotFoundBox()}, kWrongFolder, {Picker()}}),
     "//bin",
     "Current Language : Language not found",
     std::nullopt},
    {"EmptyValueCountsAsFound",
     kEmptyValueFile,
     false,
     "@/game/bin",
     {},
     {SuccessBox()},
     "@/game/bin",
     "Current Language : German",
     kGermanFile},
    // Read at 16 MiB less 3 bytes; the language written would take it past the limit.
    {"WriteWouldPassTheSizeLimit",
     kEmptyValueFile + std::string(kLimit - kEmptyValueFile.size() - 3, ';'),
     false,
     "@/game/bin",
     {},
     {ErrorBox("the file is too large (the limit is 16 MiB)")},
     "@/game/bin",
     "Current Language : ",
     kEmptyValueFile + std::string(kLimit - kEmptyValueFile.size() - 3, ';')},
    // Over 16 MiB a file is not read: not found.
    {"LargerThan16MiBNotRead",
     kEnglishFile + std::string(kLimit, ';'),
     false,
     "@/game/bin",
     {std::nullopt},
     {NotFoundBox(), Picker()},
     "@/game/bin",
     "Current Language : Language not found",
     kEnglishFile + std::string(kLimit, ';')},
};

class SaveCommandTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveCommandTest, OutcomeAndDialogueSequence) {
    const SaveCase& c = GetParam();
    TempDir root;
    const std::string at = root.Path().string();
    std::filesystem::create_directories(root.Path() / "empty");
    root.Write("other/bin/OV3Init.ini", "[OTHER]\nLanguage=French\n");
    const auto file = root.Path() / "game/bin/OV3Init.ini";
    if (c.gameFile) {
        root.Write("game/bin/OV3Init.ini", *c.gameFile);
    }
    if (c.readOnly) {
        std::filesystem::permissions(
            file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    }
    LanguagePanel panel(Expand(c.startFolder, at), "German");
    ScriptedPrompts prompts;
    for (const auto& answer : c.answers) {
        prompts.NextFolder(answer ? std::optional(Expand(*answer, at)) : std::nullopt);
    }

    settings::LanguageControls controls = panel.Controls();
    settings::SaveCommand(controls, prompts);

    EXPECT_EQ(prompts.Calls(), c.calls);
    EXPECT_EQ(panel.Folder(), Expand(c.folderAfter, at));
    EXPECT_EQ(panel.Status(), c.statusAfter);
    if (c.fileAfter) {
        EXPECT_TRUE(ReadBytes(file) == *c.fileAfter) << "the file's bytes";
    } else {
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SaveCommandTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// While "Sucess!" is open the status line still shows what was read before the write; and
// saving what the file already holds writes and confirms all the same.
TEST(SaveCommand, StatusChangesOnlyAfterTheSuccessBoxCloses) {
    const struct {
        const char* held;
        const char* chosen;
    } cases[] = {{"English", "German"}, {"English", "English"}};
    for (const auto& c : cases) {
        TempDir root;
        const auto file =
            root.Write("bin/OV3Init.ini", std::string("[OV3_INIT]\r\nLanguage=") + c.held + "\r\n");
        LanguagePanel panel((root.Path() / "bin").string(), c.chosen);
        ScriptedPrompts prompts;
        std::string statusWhileOpen;
        prompts.onMsgBox = [&](const Call&) { statusWhileOpen = panel.Status(); };

        settings::LanguageControls controls = panel.Controls();
        settings::SaveCommand(controls, prompts);

        EXPECT_EQ(prompts.Calls(), std::vector<Call>{SuccessBox()}) << c.chosen;
        EXPECT_EQ(statusWhileOpen, std::string("Current Language : ") + c.held);
        EXPECT_EQ(panel.Status(), std::string("Current Language : ") + c.chosen);
        EXPECT_EQ(ReadBytes(file), std::string("[OV3_INIT]\r\nLanguage=") + c.chosen + "\r\n");
    }
}

// Every save reads the file afresh: removed between two saves, the second asks for the folder.
TEST(SaveCommand, FileRemovedBetweenTwoSaves) {
    TempDir root;
    const auto file = root.Write("bin/OV3Init.ini", kEnglishFile);
    LanguagePanel panel((root.Path() / "bin").string(), "French");
    ScriptedPrompts prompts;
    settings::LanguageControls controls = panel.Controls();

    settings::SaveCommand(controls, prompts);
    std::filesystem::remove(file);
    settings::SaveCommand(controls, prompts);

    EXPECT_EQ(prompts.Calls(), (std::vector<Call>{SuccessBox(), NotFoundBox(), Picker()}));
    EXPECT_EQ(panel.Status(), "Current Language : Language not found");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The folder that took a write is remembered for the next start, as the bytes of its path; a
// failed write remembers nothing, and a config folder that cannot be written costs the save
// nothing.
TEST(SaveCommand, RemembersTheFolderThatTookTheWrite) {
    const std::string notUtf8 = "g\xE9me";  // a name a QString cannot hold
    const struct {
        const char* name;
        std::string game;  // the game folder's name under the root
        bool readOnly;
        bool configIsAFile;
        bool picked;  // the game folder is picked after "File not found!"
        bool saved;   // "Sucess!" shown
        bool remembered;
    } cases[] = {
        {"found and written", "game", false, false, false, true, true},
        {"picked and written", "game", false, false, true, true, true},
        {"found in a folder whose name is not UTF-8", notUtf8, false, false, false, true, true},
        {"picked in a folder whose name is not UTF-8", notUtf8, false, false, true, true, true},
        {"write refused", "game", true, false, false, false, false},
        {"config folder cannot be made", "game", false, true, false, true, false},
    };
    for (const auto& c : cases) {
        TempDir root;
        const std::string at = root.Path().string();
        const auto file = root.Write(c.game + "/bin/OV3Init.ini", kEnglishFile);
        if (c.readOnly) {
            std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        }
        if (c.configIsAFile) {
            root.Write("config", "");
        }
        setenv("XDG_CONFIG_HOME", (root.Path() / "config").c_str(), 1);
        const std::string bin = at + "/" + c.game + "/bin";
        LanguagePanel panel(c.picked ? at + "/nothing/bin" : bin, "German");
        ScriptedPrompts prompts;
        prompts.NextFolder(c.picked ? std::optional(at + "/" + c.game) : std::nullopt);

        settings::LanguageControls controls = panel.Controls();
        settings::SaveCommand(controls, prompts);

        EXPECT_EQ(std::ranges::count(prompts.Calls(), SuccessBox()), c.saved ? 1 : 0) << c.name;
        EXPECT_EQ(panel.Folder(), bin) << c.name;
        EXPECT_EQ(settings::StoredGameFolder(settings::ToolSettingsFile()),
                  c.remembered ? std::optional(bin) : std::nullopt)
            << c.name;
        EXPECT_EQ(ReadBytes(file), c.readOnly ? kEnglishFile : kGermanFile) << c.name;
    }
    unsetenv("XDG_CONFIG_HOME");
}

// ---- Refusals that need root to set up -----------------------------------------------------

// What one Save command showed, run in a child process (as uid/gid 65534 when asked): the boxes
// and pickers, then the status line.
std::vector<std::string> SaveInChild(LanguagePanel& panel, bool asUser) {
    const testing_support::ChildOutput child = RunInChild([&] {
        const gid_t nogroup = 65534;
        if (asUser &&
            (::setgroups(1, &nogroup) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(1);
        }
        ScriptedPrompts prompts;
        settings::LanguageControls controls = panel.Controls();
        settings::SaveCommand(controls, prompts);
        for (const Call& call : prompts.Calls()) {
            std::cout << call.kind << " | " << call.text << " | " << call.title << " | "
                      << call.style << "\n";
        }
        std::cout << panel.Status() << "\n";
    });
    std::vector<std::string> lines;
    std::istringstream stream(child.output);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Each refusal shows the one "Error!!!" box with its reason, then the status line shows what the
// file holds.
TEST(SaveCommand, RefusalsThatNeedRootShowTheReason) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a full disk is mounted and another user's file made as root";
    }
    // One page exactly: "Spanish" for "German" needs a block the full disk does not have.
    std::string page = "[OV3_INIT]\r\nLanguage=German\r\n;";
    page += std::string(4096 - page.size() - 2, '-') + "\r\n";
    const struct {
        const char* name;
        bool fullDisk;
        bool asUser;
        std::string reason;
    } cases[] = {
        {"FullDisk", true, false, "the disk is full"},
        {"AnotherUsersFile", false, true,
         "you do not have permission to change the file, which belongs to root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        std::filesystem::permissions(root.Path(), std::filesystem::perms(0755));
        FullDisk disk(root.Path() / "bin");
        if (c.fullDisk && !disk.Mounted()) {
            GTEST_SKIP() << "no tmpfs could be mounted here";
        }
        const auto file = root.Write("bin/OV3Init.ini", page);
        if (c.fullDisk) {
            disk.Fill(FullDisk::Shortage::kNoRoom);
        }
        LanguagePanel panel((root.Path() / "bin").string(), "Spanish");

        const std::vector<std::string> shown = SaveInChild(panel, c.asUser);

        EXPECT_EQ(shown, (std::vector<std::string>{"MsgBox | Could not save the language: " +
                                                       c.reason + " | Error!!! | 48",
                                                   "Current Language : German"}));
        EXPECT_TRUE(ReadBytes(file) == page) << "the file's bytes";
    }
}

}  // namespace
