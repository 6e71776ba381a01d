// The volume scale, from the program's 0..25 to the player's gain.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "music/player_volume.h"
#include "music/song.h"
#include "resources/resource_index.h"
#include "tests/music/pcm_measure.h"

namespace {

TEST(MixVolumeFor, MapsTheScaleOntoPercent) {
    struct Case {
        std::int32_t volume;
        int percent;
    };
    for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{1, 4}, Case{12, 48}, Case{24, 96},
                          Case{25, 100}, Case{26, 100}, Case{40, 100}}) {
        EXPECT_EQ(music::MixVolumeFor(c.volume), c.percent) << "volume " << c.volume;
    }
}

// The rendered tune's level at a volume of the scale, relative to the player's default.
double LevelAt(std::int32_t volume) {
    const auto tune = resources::FindOwnResource(win32::kTypeRcData, 1).value();
    auto song = music::Song::Load(tune);
    song->SetMixVolume(music::MixVolumeFor(volume));
    std::vector<std::int16_t> samples(music::Song::kRate * 2 * 3);
    song->Render(samples);
    return pcm_measure::RmsDb(samples);
}

TEST(MixVolumeFor, ScalesTheRenderedSound) {
    const double full = LevelAt(25);
    EXPECT_EQ(LevelAt(40), full);
    EXPECT_NEAR(LevelAt(12), full + pcm_measure::Db(0.48), 0.5);
    EXPECT_NEAR(LevelAt(5), full + pcm_measure::Db(0.2), 0.5);
    EXPECT_TRUE(std::isinf(LevelAt(0))) << "silence";
}

}  // namespace
