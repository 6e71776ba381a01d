// The arithmetic of one star: rounding, the field's geometry, spawning, moving, brightness and
// colour, checked against values worked out from the rules, not from the code's own helpers.
#include "intro/star.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

#include "win32/random.h"
#include "win32/round_half_even.h"

namespace {

using intro::Star;

TEST(RoundHalfEven, NearestWithHalvesToEvenAndDefinedBeyondRange) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {46.5, 46},
        {47.5, 48},
        {-0.5, 0},
        {-1.5, -2},
        {0.49999999999999994, 0},
        {212.4, 212},
        {185.63, 186},
        {-3.7, -4},
        {1e300, std::numeric_limits<std::int32_t>::max()},
        {-1e300, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win32::RoundHalfEven(c.value), c.expected) << c.value;
    }
}

TEST(Geometry, CentreMaxDistAndBrightScaleBySize) {
    struct Case {
        float width, height;
        std::int32_t centerX, centerY, maxDist;
    };
    const Case cases[] = {
        {318, 95, 159, 48, 212},  // 47.5 rounds up to the even 48; 159 * 1.33333 is just below 212
        {316, 93, 158, 46, 211},  // 46.5 rounds down to the even 46
        {320, 97, 160, 48, 213},  // 48.5 rounds down to 48
        {2, 2, 1, 1, 1},
        {1, 1, 0, 0, 1},  // too narrow for a field: MaxDist is kept at 1, not 0
        {0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const intro::FieldGeometry g = intro::MakeGeometry(c.width, c.height);
        EXPECT_EQ(g.CenterX, c.centerX) << c.width;
        EXPECT_EQ(g.CenterY, c.centerY) << c.height;
        EXPECT_EQ(g.MaxDist, c.maxDist) << c.width;
        EXPECT_EQ(g.BrightScale, static_cast<float>(768.0 / c.maxDist)) << c.width;
        EXPECT_TRUE(std::isfinite(g.BrightScale));
    }
}

TEST(Constants, ExactBitPatterns) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(intro::kSpin), 0x358637BDu);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(intro::kAccel), 0x3F800054u);
    EXPECT_EQ(intro::kAccel, 1.000010013580322265625f);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(intro::kMaxDistFactor), 0x3FF55551D68C692Full);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(intro::kTwoPi), 0x401921FB54411744ull);
}

TEST(SpawnStar, TakesDrawsInOrderAndJittersOnlyStartUpSpeed) {
    // Draws: red, green, blue, angle, start distance, then p and q for a start-up spawn. The
    // marker after them must still be there: the spawn took exactly its own draws.
    constexpr float kMarker = 0.123f;
    Star s;
    s.X = 7;
    s.Y = 9;
    win32::FeedDrawsForTest({0.1f, 0.2f, 0.3f, 0.5f, 0.625f, 0.75f, 0.25f, kMarker});
    intro::SpawnStar(s, 212, true);
    EXPECT_EQ(s.BaseR, 0.1f);
    EXPECT_EQ(s.BaseG, 0.2f);
    EXPECT_EQ(s.BaseB, 0.3f);
    EXPECT_EQ(s.Angle, static_cast<float>(0.5 * 6.283185307));
    EXPECT_EQ(s.StartDist, 26.5f);  // 0.625 * 212 / 5
    EXPECT_EQ(s.Dist, 26.5f);
    // (0.0075 + 1) - 0.0025 in double, then the float nearest to 1.005.
    EXPECT_EQ(s.Speed, 0x1.0147aep+0f);
    EXPECT_EQ(s.X, 7);  // the last plotted pixel stays
    EXPECT_EQ(s.Y, 9);
    EXPECT_EQ(win32::Rnd(), kMarker);

    win32::FeedDrawsForTest({0.9f, 0.9f, 0.9f, 0.9f, 0.9f, kMarker});
    intro::SpawnStar(s, 212, false);
    EXPECT_EQ(s.Speed, 1.0f);  // exactly 1: no jitter draws for a respawn
    EXPECT_EQ(win32::Rnd(), kMarker);
}

TEST(SpawnStar, StartUpSpeedStaysStrictlyBetweenBounds) {
    constexpr float kLargestDraw = 1.0f - 0x1p-24f;
    struct Case {
        float p, q;
    };
    const Case extremes[] = {{kLargestDraw, 0}, {0, kLargestDraw}, {0, 0}};
    for (const Case& c : extremes) {
        Star s;
        win32::FeedDrawsForTest({0, 0, 0, 0, 0.5f, c.p, c.q});
        intro::SpawnStar(s, 212, true);
        // The bounds as real numbers: the floats nearest them, 0.99f and 1.01f, lie inside.
        EXPECT_GT(double{s.Speed}, 0.99) << c.p << " " << c.q;
        EXPECT_LT(double{s.Speed}, 1.01) << c.p << " " << c.q;
    }
    win32::SeedRandom(42);
    for (int i = 0; i < 1000; ++i) {
        const float draw = win32::Rnd();
        ASSERT_GE(draw, 0.0f);
        ASSERT_LT(draw, 1.0f);
    }
}

TEST(MoveStar, DistMovesWithTheOldSpeed) {
    Star s;
    s.Dist = 10;
    s.Speed = 2;
    s.Angle = 1;
    intro::MoveStar(s, intro::kAccel, intro::kSpin);
    EXPECT_EQ(s.Dist, 20.0f);  // not 20 * Accel
    EXPECT_EQ(s.Speed, static_cast<float>(2.0 * intro::kAccel));
    EXPECT_EQ(s.Angle, static_cast<float>(1.0 + intro::kSpin));
}

TEST(MoveStar, SpeedOverflowAtDistanceZeroStaysOnTheCentre) {
    Star s;
    s.Speed = FLT_MAX;
    intro::MoveStar(s, intro::kAccel, intro::kSpin);
    EXPECT_EQ(s.Speed, FLT_MAX);  // would be infinity, and then Dist 0 * inf = NaN
    EXPECT_EQ(s.Dist, 0.0f);
    intro::MoveStar(s, intro::kAccel, intro::kSpin);
    EXPECT_EQ(s.Dist, 0.0f);
    intro::PlaceStar(s, 159, 48);
    EXPECT_EQ(s.X, 159);
    EXPECT_EQ(s.Y, 48);
    EXPECT_EQ(intro::Brightness(s, 768.0f / 212), 0);
}

TEST(IsPastMaxDist, OnlyStrictlyBeyond) {
    Star s;
    s.Dist = 212;
    EXPECT_FALSE(intro::IsPastMaxDist(s, 212));
    s.Dist = std::nextafter(212.0f, 213.0f);
    EXPECT_TRUE(intro::IsPastMaxDist(s, 212));
}

TEST(StarChannels, OffsetPlusBrightnessRoundedThenClamped) {
    struct Case {
        float offset;
        std::int32_t b;
        std::int32_t expected;
    };
    const Case cases[] = {
        {0.25f, 0, 0},     {0.75f, 0, 1},     {0.5f, 0, 0},  // 0.5 rounds to the even 0
        {0.5f, 1, 2},                                        // 1.5 rounds to the even 2
        {0.75f, 254, 255},                                   // above one half: already white
        {0.5f, 254, 254},  {0.25f, 254, 254}, {0.5f, 253, 254},
        {0.0f, 255, 255},  {0.9f, 768, 255},  {0.9f, -1, 0},  // -0.1 rounds to -0, becomes 0
        {0.9f, -5, 0},
    };
    for (const Case& c : cases) {
        Star s;
        s.BaseR = c.offset;
        s.BaseG = c.offset;
        s.BaseB = c.offset;
        const intro::Channels ch = intro::StarChannels(s, c.b);
        EXPECT_EQ(ch.red, c.expected) << c.offset << " + " << c.b;
        EXPECT_EQ(ch.green, c.expected) << c.offset << " + " << c.b;
        EXPECT_EQ(ch.blue, c.expected) << c.offset << " + " << c.b;
    }
}

TEST(Brightness, DistanceTravelledTimesScaleRoundedHalfEven) {
    struct Case {
        float dist, startDist, scale;
        std::int32_t expected;
    };
    const Case cases[] = {
        {10, 10, 3.5f, 0},           {11, 10, 2.5f, 2},  // 2.5 rounds to 2
        {11, 10, 3.5f, 4},           {9, 10, 3.0f, -3},  // moving inward gives a negative b
        {212, 0, 768.0f / 212, 768},
    };
    for (const Case& c : cases) {
        Star s;
        s.Dist = c.dist;
        s.StartDist = c.startDist;
        EXPECT_EQ(intro::Brightness(s, c.scale), c.expected) << c.dist << " " << c.scale;
    }
}

TEST(ColorRef, RedLowGreenMiddleBlueHigh) {
    EXPECT_EQ(intro::ColorRef({1, 2, 3}), 1u + 256u * 2u + 65536u * 3u);
    EXPECT_EQ(intro::ColorRef({255, 255, 255}), 0xFFFFFFu);
}

TEST(PlaceStar, AngleGrowsClockwiseFromTheRight) {
    struct Case {
        float dist, angle;
        std::int32_t x, y;
    };
    const float halfPi = static_cast<float>(3.14159265358979 / 2);
    const Case cases[] = {
        {10, 0, 169, 48},
        {10, halfPi, 159, 58},  // rows grow downward
        {0.5f, 0, 160, 48},     // 159.5 rounds to the even 160
        {1.5f, 0, 160, 48},     // 160.5 rounds to the even 160
    };
    for (const Case& c : cases) {
        Star s;
        s.Dist = c.dist;
        s.Angle = c.angle;
        intro::PlaceStar(s, 159, 48);
        EXPECT_EQ(s.X, c.x) << c.dist << " " << c.angle;
        EXPECT_EQ(s.Y, c.y) << c.dist << " " << c.angle;
    }
}

}  // namespace
