// The player on Wine's wave-out device, which plays into a PulseAudio null sink started for each
// case (with_sound_server.py); what reaches the sink is tune_under_wine.py's to check.
#include "music/wave_out_player_windows.h"

#include <gtest/gtest.h>

#include <vector>

#include "resources/resource_index.h"

namespace {

using namespace std::chrono_literals;

std::span<const std::uint8_t> Tune() {
    return resources::FindOwnResource(win32::kTypeRcData, 1).value();
}

// Requests in a row, each served while the device stays open: a restart, a stop, a song after
// the stop, the volume at either end of the scale.
TEST(WaveOutPlayer, ServesEveryRequestOnTheOpenDevice) {
    music::WaveOutPlayer player;
    ASSERT_TRUE(player.Play(Tune()));
    ASSERT_TRUE(player.WaitForDevice());
    EXPECT_TRUE(player.Play(Tune())) << "a second song";
    player.Stop();
    player.SetVolume(0);
    EXPECT_TRUE(player.Play(Tune())) << "a song after the stop";
    player.SetVolume(40);
    EXPECT_TRUE(player.WaitForDevice());
}

// Play does not wait for a device that is slow to open: with no patience at all the song counts
// as playing, and it plays once the device is open.
TEST(WaveOutPlayer, CountsADeviceStillOpeningAsPlaying) {
    music::WaveOutPlayer player(WAVE_MAPPER, 0ms);
    EXPECT_TRUE(player.Play(Tune()));
    EXPECT_TRUE(player.WaitForDevice());
}

TEST(WaveOutPlayer, RefusesBytesThatAreNoModule) {
    const auto tune = Tune();
    const std::vector<std::uint8_t> garbage(2000, 0x5A);
    const std::vector<std::uint8_t> header_only(tune.begin(), tune.begin() + 80);
    struct Case {
        const char* what;
        std::span<const std::uint8_t> bytes;
    };
    music::WaveOutPlayer player;
    for (const Case& c : {Case{"empty", {}}, Case{"not a module", garbage},
                          Case{"cut after the header", header_only}}) {
        EXPECT_FALSE(player.Play(c.bytes)) << c.what;
    }
    EXPECT_TRUE(player.Play(tune)) << "the tune after them";
}

// A device that is not there: every song is refused, in silence, each time after a new attempt
// to open it; none hangs. Patience enough for a loaded machine: the outcome, not the time, is
// checked here.
TEST(WaveOutPlayer, RefusesEverySongWithoutADevice) {
    music::WaveOutPlayer player(::waveOutGetNumDevs() + 7, 20s);
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(player.Play(Tune())) << "attempt " << attempt;
        EXPECT_FALSE(player.WaitForDevice()) << "attempt " << attempt;
    }
    player.SetVolume(25);
    player.Stop();
}

}  // namespace
