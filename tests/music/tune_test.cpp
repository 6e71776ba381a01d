// The embedded tune: what the module declares, and how it sounds when the player renders it.
#include <gtest/gtest.h>
#include <xmp.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "music/song.h"
#include "resources/resource_index.h"
#include "tests/music/pcm_measure.h"

namespace {

std::span<const std::uint8_t> Tune() {
    auto bytes = resources::FindOwnResource(win32::kTypeRcData, 1);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::span<const std::uint8_t>{});
}

std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

TEST(TuneModule, HeaderIsAnXmOfFourChannelsFiveInstrumentsTempo4Bpm125) {
    const auto tune = Tune();
    ASSERT_GT(tune.size(), 336u);
    const auto text = [&](std::size_t at, std::size_t length) {
        return std::string_view(reinterpret_cast<const char*>(tune.data()) + at, length);
    };
    EXPECT_EQ(text(0, 17), "Extended Module: ");
    EXPECT_EQ(tune[37], 0x1A);
    EXPECT_EQ(text(38, 20), "FastTracker v2.00   ");
    EXPECT_EQ(Word(tune, 58), 0x0104);
    EXPECT_EQ(Word(tune, 60), 276);  // header size, low word
    EXPECT_EQ(Word(tune, 64), 17);   // song length in orders
    EXPECT_EQ(Word(tune, 66), 0);    // restart position: the loop goes back to the start
    EXPECT_EQ(Word(tune, 68), 4);    // channels
    EXPECT_EQ(Word(tune, 70), 13);   // patterns
    EXPECT_EQ(Word(tune, 72), 5);    // instruments
    EXPECT_EQ(Word(tune, 74), 1);    // linear frequency table
    EXPECT_EQ(Word(tune, 76), 4);    // tempo
    EXPECT_EQ(Word(tune, 78), 125);  // BPM

    // What the player makes of it.
    xmp_context context = xmp_create_context();
    ASSERT_EQ(xmp_load_module_from_memory(context, tune.data(), static_cast<long>(tune.size())), 0);
    xmp_module_info info{};
    xmp_get_module_info(context, &info);
    EXPECT_EQ(info.mod->chn, 4);
    EXPECT_EQ(info.mod->ins, 5);
    EXPECT_EQ(info.mod->smp, 5);
    EXPECT_EQ(info.mod->spd, 4);
    EXPECT_EQ(info.mod->bpm, 125);
    EXPECT_EQ(info.mod->len, 17);
    EXPECT_EQ(info.mod->rst, 0);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(info.mod->xxp[i]->rows, 64) << "pattern " << i;
    }
    for (int i = 0; i < info.mod->ins; ++i) {
        EXPECT_EQ(info.mod->xxi[i].nsm, 1) << "instrument " << i;
        EXPECT_FALSE(info.mod->xxs[i].flg & XMP_SAMPLE_16BIT) << "sample " << i;
    }
    xmp_release_module(context);
    xmp_free_context(context);
}

// One pass and a second one after it, rendered once for all the checks below.
class TuneRendering : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto song = music::Song::Load(Tune());
        ASSERT_TRUE(song);
        pass_ms_ = song->LengthMs();
        samples_.resize(FramesIn(2 * pass_ms_ + 2000) * 2);
        // Render in callback-sized pieces, as the audio output does, noting when the loop came.
        constexpr std::size_t kPiece = 4096;
        for (std::size_t at = 0; at < samples_.size(); at += kPiece) {
            const std::size_t n = std::min(kPiece, samples_.size() - at);
            song->Render(std::span(samples_).subspan(at, n));
        }
        loops_ = song->LoopCount();
    }
    static void TearDownTestSuite() { samples_ = {}; }

    static std::size_t FramesIn(int ms) {
        return static_cast<std::size_t>(ms) * music::Song::kRate / 1000;
    }
    static std::span<const std::int16_t> Stretch(int from_ms, int to_ms) {
        return std::span<const std::int16_t>(samples_).subspan(
            FramesIn(from_ms) * 2, (FramesIn(to_ms) - FramesIn(from_ms)) * 2);
    }

    static inline std::vector<std::int16_t> samples_;
    static inline int pass_ms_ = 0;
    static inline int loops_ = 0;
};

TEST_F(TuneRendering, OnePassLastsSeventeenPatternsAndLoops) {
    // 17 patterns of 64 rows, 4 ticks a row at 50 ticks a second.
    EXPECT_EQ(pass_ms_, 17 * 64 * 4 * 20);
    EXPECT_EQ(loops_, 2);
}

TEST_F(TuneRendering, LevelsStayWithinBoundsOverBothPasses) {
    const auto all = Stretch(0, 2 * pass_ms_);
    EXPECT_LT(pcm_measure::PeakDb(all), -1.0);
    EXPECT_GT(pcm_measure::RmsDb(all), -20.0);
    EXPECT_LT(pcm_measure::RmsDb(all), -12.0);
    EXPECT_LT(std::abs(pcm_measure::Mean(all)), 0.001) << "DC offset";
}

TEST_F(TuneRendering, NeverFallsSilentNotEvenAtTheLoop) {
    // Every 50 ms window holds sound, across the end of the first pass and the second.
    for (int ms = 0; ms + 50 <= 2 * pass_ms_ + 2000; ms += 50) {
        EXPECT_GT(pcm_measure::RmsDb(Stretch(ms, ms + 50)), -50.0) << "at " << ms << " ms";
    }
}

TEST_F(TuneRendering, SecondPassRepeatsTheFirst) {
    // Once the notes left over from the end have faded, the second pass is the first again.
    const auto first = Stretch(1000, 20000);
    const auto second = Stretch(pass_ms_ + 1000, pass_ms_ + 20000);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin()));
}

TEST_F(TuneRendering, NoClickAtTheLoop) {
    // The largest step between neighbouring samples across the loop is no larger than those
    // the tune makes elsewhere.
    const auto largest_step = [](std::span<const std::int16_t> stretch) {
        int largest = 0;
        for (std::size_t i = 2; i < stretch.size(); ++i) {
            largest = std::max(largest, std::abs(stretch[i] - stretch[i - 2]));
        }
        return largest;
    };
    EXPECT_LE(largest_step(Stretch(pass_ms_ - 200, pass_ms_ + 200)),
              largest_step(Stretch(0, pass_ms_)));
}

}  // namespace
