// The binding that the window calls, on SDL's dummy and disk drivers. Its player lives as long
// as the process, and ctest runs each test in a process of its own: they cannot share one, as a
// player that failed to start tries again only after a pause.
#include "music/uF_vb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "music/player_loader_linux.h"
#include "tests/music/disk_file.h"
#include "tests/support/temp_dir.h"

namespace {

using disk_file::kBufferSamples;

// The binding loads the player module this build made, not one beside the test program.
const bool kModuleChosen = (music::player_loader::UseModuleAt(OV_PLAYER_MODULE), true);

// Only a player module of this version is taken; anything else leaves the window silent, and
// says why on one line of standard error, whatever the folder's name holds.
TEST(PlayerModule, LoadsOnlyThisProgramsPlayer) {
    const testing_support::TempDir dir;
    const auto notAModule = dir.Write("ostrevane-player.so", "not a shared object");
    const auto notAModuleInANewline = dir.Write("a\nb/ostrevane-player.so", "not a shared object");
    struct Case {
        const char* what;
        std::filesystem::path file;
        bool loads;
    };
    for (const Case& c : {
             Case{"the module built here", OV_PLAYER_MODULE, true},
             Case{"no file there", dir.Path() / "missing.so", false},
             Case{"a file that is no shared object", notAModule, false},
             Case{"in a folder named with a newline", notAModuleInANewline, false},
             Case{"a shared object that is no player", OV_NOT_A_PLAYER, false},
             Case{"a bare name, looked for along the library path", "ostrevane-player.so", false},
         }) {
        testing::internal::CaptureStderr();
        const OvPlayerModule* module = music::player_loader::LoadModule(c.file);
        const std::string reason = testing::internal::GetCapturedStderr();
        EXPECT_EQ(module != nullptr, c.loads) << c.what;
        EXPECT_EQ(std::ranges::count(reason, '\n'), c.loads ? 0 : 1) << c.what << ": " << reason;
    }
}

// A player that cannot start reports it. The failure is known at once, well within the player's
// patience on an idle machine; on a loaded one a try may outlast it and count as still opening,
// so a few tries are allowed. A binding that reports success regardless never gives 0.
TEST(PlayModule, GivesZeroWhenThePlayerCannotStart) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    bool reported = false;
    for (int attempt = 0; attempt < 10 && !reported; ++attempt) {
        reported = uF_vb::PlayModule(1, 0, 0) == 0;
    }
    EXPECT_TRUE(reported);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A request for a resource that is not there still stops the tune that plays.
TEST(PlayModule, MissingResourceSilencesTheTunePlaying) {
    const testing_support::TempDir dir;
    const auto file = dir.Path() / "output.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ASSERT_NE(uF_vb::PlayModule(1, 0, 0), 0);
    uF_vb::SetPlayerVolume(25);  // waits for the output to be open, the tune playing on it
    disk_file::WaitForSamples(file, disk_file::SampleCount(file) + 4 * kBufferSamples);
    const auto playing = disk_file::ReadSamples(file);
    ASSERT_TRUE(std::any_of(playing.begin(), playing.end(), [](auto s) { return s != 0; }));

    EXPECT_EQ(uF_vb::PlayModule(2, 0, 0), 0);
    // One buffer rendered before the stop may still be on its way to the file.
    const std::size_t stopped = disk_file::SampleCount(file) + kBufferSamples;
    disk_file::WaitForSamples(file, stopped + 4 * kBufferSamples);
    const auto written = disk_file::ReadSamples(file);
    ASSERT_GE(written.size(), stopped + 4 * kBufferSamples);
    EXPECT_TRUE(std::all_of(written.begin() + static_cast<std::ptrdiff_t>(stopped), written.end(),
                            [](auto s) { return s == 0; }));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
}

TEST(PlayModule, PlaysOnlyTheProgramsOwnLoopingResource) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        const char* what;
        std::int32_t source;
        std::intptr_t module;
        std::int32_t flags;
        bool plays;
    };
    for (const Case& c : {
             Case{"resource 1 of the program", 1, 0, 0, true},
             Case{"a resource that is not there", 2, 0, 0, false},
             Case{"another module", 1, 0x400000, 0, false},
             Case{"flags other than 0", 1, 0, 8, false},
             Case{"resource 1 again restarts it", 1, 0, 0, true},
         }) {
        uF_vb::SetPlayerVolume(40);
        EXPECT_EQ(uF_vb::PlayModule(c.source, c.module, c.flags) != 0, c.plays) << c.what;
    }
}

}  // namespace
