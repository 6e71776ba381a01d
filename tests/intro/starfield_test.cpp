// The starfield over a fake window: set-up, the star pass in its order, and the frame loop with
// its wait, on a fake tick count.
#include "intro/starfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/support/fake_host.h"
#include "win32/random.h"
#include "win32/ticks.h"

namespace {

using intro::Star;
using testing_support::FakeStarfieldHost;
using testing_support::RunFrames;

constexpr std::uint32_t kBlack = 0xFF000000u;

std::uint32_t Argb(int r, int g, int b) {
    return kBlack | static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

// Draws for the 400 start-up spawns: the stars given first, then every other star grey-black on
// the left half (angle draw 0.5 is pi), 21.2 pixels out, speed 1, away from the stars under test.
std::vector<float> StartUpDraws(const std::vector<std::vector<float>>& firstStars) {
    std::vector<float> draws;
    for (const auto& star : firstStars) {
        draws.insert(draws.end(), star.begin(), star.end());
    }
    for (std::size_t i = firstStars.size(); i < 400; ++i) {
        draws.insert(draws.end(), {0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f});
    }
    return draws;
}

class Starfield : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts from the program's start: all stars zero, never plotted.
        intro::StateForTest() = intro::StarfieldState{};
        win32::SeedRandom(7);
        win32::SetTickSourceForTest([this] { return now; });
        host.onWait = [this](std::chrono::nanoseconds maxWait) {
            now += std::chrono::ceil<std::chrono::milliseconds>(maxWait).count();
        };
    }
    void TearDown() override { win32::SetTickSourceForTest({}); }

    void SetUpWith(const std::vector<std::vector<float>>& firstStars) {
        win32::FeedDrawsForTest(StartUpDraws(firstStars));
        intro::SetUpStars({318, 95});
    }

    // The star pass alone, n times: what it draws is checked before the logo goes over it.
    void Passes(int n) {
        for (int i = 0; i < n; ++i) {
            intro::StarPass(host.image.hDC());
        }
    }

    std::int64_t now = 1000;
    FakeStarfieldHost host;
};

TEST_F(Starfield, SetUpFixesTheFieldAndLeavesUnusedStarsZero) {
    intro::SetUpStars({318, 95});
    const intro::StarfieldState& st = intro::State();
    EXPECT_EQ(st.CenterX, 159);
    EXPECT_EQ(st.CenterY, 48);
    EXPECT_EQ(st.MaxDist, 212);
    EXPECT_EQ(st.BrightScale, static_cast<float>(768.0 / 212));
    EXPECT_EQ(st.StarCount, 400);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(st.Spin), 0x358637BDu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(st.Accel), 0x3F800054u);
    bool jittered = false;
    for (int i = 0; i < 400; ++i) {
        const Star& s = st.Stars[static_cast<std::size_t>(i)];
        EXPECT_GT(double{s.Speed}, 0.99);
        EXPECT_LT(double{s.Speed}, 1.01);
        EXPECT_GE(s.StartDist, 0.0f);
        EXPECT_LE(s.StartDist, 212.0f / 5);
        jittered = jittered || s.Speed != 1.0f;
    }
    EXPECT_TRUE(jittered);
    EXPECT_EQ(st.Stars[400], Star{});
    EXPECT_EQ(st.Stars[9999], Star{});
}

// Star 0 with red 0.25, green 0.75, blue 0.5, angle draw 0, start draw 0.625, p 0.75, q 0.25:
//   StartDist = 0.625 * 212 / 5 = 26.5 exactly; Angle 0.
//   Speed0 = float((0.0075 + 1) - 0.0025) = float(1.005) = 0x1.0147aep+0.
// Frame 1: Dist = float(26.5 * Speed0) = 26.6324996948... = 0x1.aa1eb8p+4;
//   Speed = float(Speed0 * Accel) = 0x1.014856p+0; Angle = Spin.
//   b = round(0.1324997 * 3.6226416) = round(0.48) = 0; channels round(0.25, 0.75, 0.5) = 0, 1, 0
//   (0.5 to the even 0). X = round(185.63) = 186, Y = round(48.00003) = 48.
// Frame 2: Dist = float(Dist1 * Speed1) = 26.7659282... = 0x1.ac413ep+4; Speed 0x1.0148fep+0;
//   Angle = 2 Spin. b = round(0.2659283 * 3.6226416) = round(0.963) = 1; channels
//   round(1.25, 1.75, 1.5) = 1, 2, 2. X = round(185.77) = 186, Y = 48.
TEST_F(Starfield, HandWorkedStarOverTwoFrames) {
    SetUpWith({{0.25f, 0.75f, 0.5f, 0, 0.625f, 0.75f, 0.25f}});
    const Star& s = intro::State().Stars[0];
    ASSERT_EQ(s.StartDist, 26.5f);
    ASSERT_EQ(s.Speed, 0x1.0147aep+0f);

    Passes(1);
    EXPECT_EQ(s.Dist, 0x1.aa1eb8p+4f);
    EXPECT_EQ(s.Speed, 0x1.014856p+0f);
    EXPECT_EQ(s.Angle, intro::kSpin);
    EXPECT_EQ(s.X, 186);
    EXPECT_EQ(s.Y, 48);
    EXPECT_EQ(host.Pixel(186, 48), Argb(0, 1, 0));

    Passes(1);
    EXPECT_EQ(s.Dist, 0x1.ac413ep+4f);
    EXPECT_EQ(s.Speed, 0x1.0148fep+0f);
    EXPECT_EQ(s.Angle, static_cast<float>(2.0 * intro::kSpin));
    EXPECT_EQ(s.X, 186);
    EXPECT_EQ(s.Y, 48);
    EXPECT_EQ(host.Pixel(186, 48), Argb(1, 2, 2));
    EXPECT_EQ(s.StartDist, 26.5f);
}

TEST_F(Starfield, FirstFrameErasesTheOrigin) {
    intro::SetUpStars({318, 95});
    win32::SetPixelV(host.image.hDC(), 0, 0, 0xFFFFFF);
    ASSERT_EQ(host.Pixel(0, 0), 0xFFFFFFFFu);
    Passes(1);
    EXPECT_EQ(host.Pixel(0, 0), kBlack);
}

TEST_F(Starfield, ErasesThePreviousPixelEvenWhenDrawnOverSince) {
    SetUpWith({{0.9f, 0.9f, 0.9f, 0, 0.625f, 0.75f, 0.25f}});
    Passes(1);
    const Star& s = intro::State().Stars[0];
    const int oldX = s.X;
    // Something else (the logo, say) draws over the star's pixel; the star moves on next frame.
    intro::StateForTest().Stars[0].Speed = 1.2f;
    win32::SetPixelV(host.image.hDC(), oldX, 48, 0xFFFFFF);
    Passes(1);
    ASSERT_NE(s.X, oldX);
    EXPECT_EQ(host.Pixel(oldX, 48), kBlack);
}

TEST_F(Starfield, PixelsOutsideThePictureAreNotSet) {
    // A star's erase and plot outside the drawing area change nothing, on any side.
    const std::vector<std::uint32_t> before = host.image.Pixels();
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{318, 0}, std::pair{0, -1},
                               std::pair{0, 95}, std::pair{371, 48}, std::pair{-2000, 3000}}) {
        win32::SetPixelV(host.image.hDC(), x, y, 0xFFFFFF);
    }
    EXPECT_TRUE(host.image.Pixels() == before);
    win32::SetPixelV(host.image.hDC(), 317, 94, 0x030201);
    EXPECT_EQ(host.Pixel(317, 94), Argb(1, 2, 3));
}

TEST_F(Starfield, HigherIndexWinsASharedPixel) {
    // Stars 0 and 1 share every draw but red: 0.25 gives red 0, 0.75 gives red 1.
    SetUpWith({{0.25f, 0, 0, 0, 0.625f, 0.5f, 0.5f}, {0.75f, 0, 0, 0, 0.625f, 0.5f, 0.5f}});
    Passes(1);
    const intro::StarfieldState& st = intro::State();
    ASSERT_EQ(st.Stars[0].X, st.Stars[1].X);
    ASSERT_EQ(st.Stars[0].Y, st.Stars[1].Y);
    EXPECT_EQ(host.Pixel(st.Stars[1].X, st.Stars[1].Y), Argb(1, 0, 0));
}

// The pass runs to the last star, index 399, not one short of it.
TEST_F(Starfield, LastStarMovesAndIsDrawn) {
    SetUpWith({});
    intro::StarfieldState& st = intro::StateForTest();
    // Alone on the right of the centre: Dist 26.5 doubled to 53, b = round(26.5 * 768 / 212) = 96.
    st.Stars[399] = Star{.Dist = 26.5f, .Angle = 0, .Speed = 2, .BaseR = 0.75f, .StartDist = 26.5f};
    Passes(1);
    const Star& last = st.Stars[399];
    EXPECT_EQ(last.Dist, 53.0f);
    EXPECT_EQ(last.X, 212);
    EXPECT_EQ(last.Y, 48);
    EXPECT_EQ(host.Pixel(212, 48), Argb(97, 96, 96));
}

TEST_F(Starfield, RespawnsOnlyBeyondMaxDistAndDrawsTheNewStarInTheSamePass) {
    SetUpWith({});
    intro::StarfieldState& st = intro::StateForTest();
    // Star 0 lands on MaxDist exactly, star 1 just beyond it.
    st.Stars[0] = Star{.Dist = 106, .Angle = 0, .Speed = 2, .StartDist = 100};
    st.Stars[1] = Star{.Dist = 106,
                       .Angle = 0,
                       .Speed = std::nextafter(2.0f, 3.0f),
                       .BaseR = 0.9f,
                       .StartDist = 100,
                       .X = 300,
                       .Y = 48};
    win32::SetPixelV(host.image.hDC(), 300, 48, 0xFFFFFF);
    // The respawn of star 1: offsets, angle 0, start draw 0.625; then a marker that must remain.
    win32::FeedDrawsForTest({0.25f, 0.75f, 0.5f, 0, 0.625f, 0.321f});
    Passes(1);

    EXPECT_EQ(st.Stars[0].Dist, 212.0f);
    EXPECT_EQ(st.Stars[0].StartDist, 100.0f);
    EXPECT_EQ(st.Stars[0].X, 371);

    const Star& reborn = st.Stars[1];
    EXPECT_EQ(reborn.Dist, 26.5f);
    EXPECT_EQ(reborn.StartDist, 26.5f);
    EXPECT_EQ(reborn.Speed, 1.0f);
    EXPECT_EQ(reborn.X, 186);  // round(159 + 26.5) = 186 (185.5 to the even 186)
    EXPECT_EQ(reborn.Y, 48);
    EXPECT_EQ(host.Pixel(186, 48), Argb(0, 1, 0));  // b 0: nearly black
    EXPECT_EQ(host.Pixel(300, 48), kBlack);         // its old pixel was erased first
    EXPECT_EQ(win32::Rnd(), 0.321f);
}

TEST_F(Starfield, StarAtDistanceZeroStaysOnTheCentre) {
    SetUpWith({{0.75f, 0.75f, 0.75f, 0.3f, 0, 0.9f, 0.1f}});
    Passes(3);
    const Star& s = intro::State().Stars[0];
    EXPECT_EQ(s.Dist, 0.0f);
    EXPECT_EQ(s.X, 159);
    EXPECT_EQ(s.Y, 48);
    EXPECT_EQ(host.Pixel(159, 48), Argb(1, 1, 1));

    // Long after: its speed has run to the top of the float range. It stays put, defined.
    intro::StateForTest().Stars[0].Speed = FLT_MAX;
    Passes(2);
    EXPECT_EQ(s.Speed, FLT_MAX);
    EXPECT_EQ(s.Dist, 0.0f);
    EXPECT_EQ(s.X, 159);
    EXPECT_EQ(s.Y, 48);
    EXPECT_EQ(host.Pixel(159, 48), Argb(1, 1, 1));
}

TEST_F(Starfield, NarrowDrawingAreaRunsWithoutDividingByZero) {
    for (const intro::PictureSize size : {intro::PictureSize{1, 1}, intro::PictureSize{0, 0}}) {
        intro::SetUpStars(size);
        EXPECT_EQ(intro::State().MaxDist, 1);
        RunFrames(host, 3);
        for (int i = 0; i < 400; ++i) {
            const Star& s = intro::State().Stars[static_cast<std::size_t>(i)];
            EXPECT_TRUE(std::isfinite(s.Dist) && std::isfinite(s.Speed)) << i;
            EXPECT_LE(s.Dist, 1.0f) << i;
        }
    }
}

TEST_F(Starfield, StartShowsPumpsOnceThenRunsFramesUntilStopped) {
    host.stopAtRefresh = 2;
    intro::InitStarfield(host);
    const std::vector<std::string> expected = {"show",    "pump", "refresh", "wait",
                                               "refresh", "wait", "unload"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(intro::State().StarCount, 400);
}

// The wait ends once the tick count passes FrameStart + 5, pumps at least once, and asks the
// dispatcher to sleep for the time still to go rather than returning at once.
TEST_F(Starfield, WaitSleepsUntilTheTickCountPassesTheFrameEnd) {
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        std::int64_t frameCostMs;  // tick count spent in the pass and the refresh
        std::int64_t wakeEveryMs;  // an event wakes the wait after this long (0: none)
        std::vector<milliseconds> waits;
    };
    const Case cases[] = {
        {"sleeps to the deadline", 0, 0, {milliseconds(6)}},
        {"events wake it early", 0, 2, {milliseconds(6), milliseconds(4), milliseconds(2)}},
        {"part of the frame spent", 4, 0, {milliseconds(2)}},
        {"long frame still pumps once", 20, 0, {milliseconds(0)}},
        // A count of exactly FrameStart + 5 has not passed it: the wait goes on.
        {"wake exactly on the frame end", 0, 5, {milliseconds(6), milliseconds(1)}},
    };
    for (const Case& c : cases) {
        FakeStarfieldHost frameHost;
        frameHost.onRefresh = [&] { now += c.frameCostMs; };
        frameHost.onWait = [&](std::chrono::nanoseconds maxWait) {
            const auto asked = std::chrono::ceil<milliseconds>(maxWait).count();
            now += c.wakeEveryMs > 0 ? std::min<std::int64_t>(c.wakeEveryMs, asked) : asked;
        };
        intro::SetUpStars({318, 95});
        RunFrames(frameHost, 1);
        std::vector<milliseconds> waits;
        for (const auto w : frameHost.waits) {
            waits.push_back(std::chrono::ceil<milliseconds>(w));
        }
        EXPECT_EQ(waits, c.waits) << c.name;
        EXPECT_GT(now, intro::State().FrameStart + 5) << c.name;
    }
}

TEST_F(Starfield, FrameStartIsTheTickCountAtTheFramesStart) {
    now = (std::int64_t{1} << 40) + 3;  // far past where a 32-bit count would have wrapped
    intro::SetUpStars({318, 95});
    RunFrames(host, 1);
    EXPECT_EQ(intro::State().FrameStart, (std::int64_t{1} << 40) + 3);
    EXPECT_EQ(host.waits.size(), 1u);
}

}  // namespace
