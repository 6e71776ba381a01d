// The player against SDL's audio drivers: the disk driver writes what would be heard into a
// file, so the tests can read it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "music/player_linux.h"
#include "music/song.h"
#include "resources/resource_index.h"
#include "tests/music/disk_file.h"
#include "tests/music/pcm_measure.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using disk_file::kBufferSamples;

std::span<const std::uint8_t> Tune() {
    return resources::FindOwnResource(win32::kTypeRcData, 1).value();
}

// Points SDL's disk driver into a temporary folder for one test; the driver is read when the
// audio subsystem starts, that is when a Player first plays.
class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", File().c_str(), 1);
    }
    void TearDown() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }

    std::string File() const { return (dir_.Path() / "output.raw").string(); }

    // The 16-bit stereo samples that the driver wrote; read once the player is gone.
    std::vector<std::int16_t> Written() const { return disk_file::ReadSamples(File()); }

    // Waits until the driver has written this many more buffers than it has now. Once the
    // player's output is open the song plays, so these buffers hold what the player rendered.
    void WaitForMoreBuffers(std::size_t buffers) const {
        disk_file::WaitForSamples(File(),
                                  disk_file::SampleCount(File()) + buffers * kBufferSamples);
    }

    // The first samples of the tune as the player renders them.
    static std::vector<std::int16_t> TuneStart(std::size_t samples) {
        std::vector<std::int16_t> start(samples);
        music::Song::Load(Tune())->Render(start);
        return start;
    }

    testing_support::TempDir dir_;
};

bool StartsWith(std::span<const std::int16_t> samples, std::span<const std::int16_t> start) {
    return samples.size() >= start.size() &&
           std::equal(start.begin(), start.end(), samples.begin());
}

// The device runs paused until the first song starts, and meanwhile writes whole buffers of
// silence; on a busy machine there may be some before the first one the player rendered.
std::size_t LeadingSilence(std::span<const std::int16_t> samples) {
    std::size_t at = 0;
    while (at + kBufferSamples <= samples.size() &&
           std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(at),
                       samples.begin() + static_cast<std::ptrdiff_t>(at + kBufferSamples),
                       [](std::int16_t sample) { return sample == 0; })) {
        at += kBufferSamples;
    }
    return at;
}

TEST_F(DiskAudio, PlaysTheTuneFromItsBeginning) {
    {
        music::Player player;
        ASSERT_TRUE(player.Play(Tune()));
        ASSERT_TRUE(player.WaitForOutput());
        WaitForMoreBuffers(8);
    }
    const std::vector<std::int16_t> written = Written();
    ASSERT_GT(written.size(), kBufferSamples);
    EXPECT_GT(pcm_measure::RmsDb(written), -30.0);
    const std::vector<std::int16_t> start = TuneStart(kBufferSamples);
    ASSERT_EQ(LeadingSilence(start), 0u) << "the tune must not open on a silent buffer";
    EXPECT_TRUE(StartsWith(std::span(written).subspan(LeadingSilence(written)), start));
}

TEST_F(DiskAudio, SecondPlayRestartsTheSong) {
    {
        music::Player player;
        ASSERT_TRUE(player.Play(Tune()));
        ASSERT_TRUE(player.WaitForOutput());
        WaitForMoreBuffers(10);
        ASSERT_TRUE(player.Play(Tune()));
        WaitForMoreBuffers(6);
    }
    const std::vector<std::int16_t> written = Written();
    const std::vector<std::int16_t> start = TuneStart(kBufferSamples);
    // The song starts again on a later callback's boundary, once, and alone: not mixed with
    // the first play.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at + start.size() <= written.size(); at += kBufferSamples) {
        if (StartsWith(std::span(written).subspan(at), start)) {
            starts.push_back(at);
        }
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], LeadingSilence(written));
    EXPECT_GT(starts[1], starts[0]);
}

TEST_F(DiskAudio, VolumeZeroIsSilentAndFullMatchesTheRendering) {
    struct Case {
        std::int32_t volume;
        bool silent;
    };
    for (const Case& c : {Case{0, true}, Case{40, false}}) {
        {
            music::Player player;
            player.SetVolume(c.volume);
            ASSERT_TRUE(player.Play(Tune()));
            ASSERT_TRUE(player.WaitForOutput());
            WaitForMoreBuffers(4);
        }
        const std::vector<std::int16_t> written = Written();
        ASSERT_GT(written.size(), kBufferSamples) << "volume " << c.volume;
        if (c.silent) {
            EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](auto s) { return s == 0; }))
                << "volume " << c.volume;
        } else {
            // After the silent buffers that the device may write before the song reaches it.
            EXPECT_TRUE(StartsWith(std::span(written).subspan(LeadingSilence(written)),
                                   TuneStart(kBufferSamples)))
                << "volume " << c.volume;
        }
    }
}

TEST(PlayerWithoutOutput, ReturnsFalseAndStaysSilent) {
    struct Case {
        const char* driver;
        const char* device;
    };
    // A driver that SDL does not have; ALSA with a card that is not there.
    for (const Case& c : {Case{"no-such-driver", ""}, Case{"alsa", "hw:31,0"}}) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("AUDIODEV", c.device, 1);
        // Patience enough for a loaded machine: the outcome, not the time, is checked here.
        music::Player player(std::chrono::seconds(20));
        EXPECT_FALSE(player.Play(Tune())) << c.driver;
        EXPECT_FALSE(player.WaitForOutput()) << c.driver;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("AUDIODEV");
}

// Play does not wait for an output that is slow to open: with no patience at all the song counts
// as playing, and it plays once the output is open.
TEST(PlayerOpeningSlowly, CountsAsPlaying) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    music::Player player(std::chrono::milliseconds(0));
    EXPECT_TRUE(player.Play(Tune()));
    EXPECT_TRUE(player.WaitForOutput());
}

TEST(PlayerWithBadModule, ReturnsFalse) {
    const auto tune = Tune();
    const std::vector<std::uint8_t> garbage(2000, 0x5A);
    const std::vector<std::uint8_t> header_only(tune.begin(), tune.begin() + 80);
    struct Case {
        const char* what;
        std::span<const std::uint8_t> bytes;
    };
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const Case& c : {Case{"empty", {}}, Case{"not a module", garbage},
                          Case{"cut after the header", header_only}}) {
        music::Player player;
        EXPECT_FALSE(player.Play(c.bytes)) << c.what;
    }
}

TEST(PlayerSignals, LeavesInterruptAndTerminateToTheProcess) {
    // SDL would otherwise catch them and Ctrl-C or kill would no longer end the program.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    music::Player player;
    ASSERT_TRUE(player.Play(Tune()));
    player.WaitForOutput();
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

}  // namespace
