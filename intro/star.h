#pragma once

#include <bit>
#include <cstdint>

#include "win32/round_half_even.h"

// The pure arithmetic of one star: spawning, moving, brightness, colour and position. No window
// and no drawing here, so it can be checked quickly and exactly.
namespace intro {

// One star. Nine 32-bit fields, in this order.
struct Star {
    float Dist = 0;   // distance from the centre, in pixels
    float Angle = 0;  // direction of the ray, radians, clockwise on screen
    float Speed = 0;  // factor applied to Dist in the next frame
    float BaseR = 0;  // colour offsets, draws in [0, 1)
    float BaseG = 0;
    float BaseB = 0;
    float StartDist = 0;  // Dist at the last spawn
    std::int32_t X = 0;   // pixel where the star was last plotted
    std::int32_t Y = 0;

    friend bool operator==(const Star&, const Star&) = default;
};

// The constants, at their exact bit patterns.
inline constexpr float kSpin = std::bit_cast<float>(0x358637BDu);                       // 1e-6
inline constexpr float kAccel = std::bit_cast<float>(0x3F800054u);                      // 1.00001
inline constexpr double kMaxDistFactor = std::bit_cast<double>(0x3FF55551D68C692Full);  // 1.33333
inline constexpr double kTwoPi = std::bit_cast<double>(0x401921FB54411744ull);  // 6.283185307
inline constexpr double kBrightNumerator = 768;
inline constexpr double kStartDistDivisor = 5;
inline constexpr float kCenterDivisor = 2;
inline constexpr float kJitterDivisor = 100;

// What the field's size fixes once at start-up.
struct FieldGeometry {
    std::int32_t CenterX = 0;
    std::int32_t CenterY = 0;
    std::int32_t MaxDist = 0;
    float BrightScale = 0;
};

struct Channels {
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
};

using win32::RoundHalfEven;

// Centre, MaxDist and BrightScale for a drawing area of width x height pixels. An area narrower
// than 2 pixels would give MaxDist 0 and an infinite BrightScale; MaxDist is kept at 1 at least.
FieldGeometry MakeGeometry(float width, float height);

// Spawns s anew with fresh draws (three offsets, angle, start distance, and for a start-up spawn
// two more for the speed's jitter). X and Y are left alone.
void SpawnStar(Star& s, std::int32_t maxDist, bool initial);

// One frame's move: Dist with the old Speed, then Speed, then Angle. Speed stops at the largest
// float: only a star at distance 0 lives long enough to get there, and it stays on the centre.
void MoveStar(Star& s, float accel, float spin);

// True when the star is beyond MaxDist (strictly) and must be spawned again.
bool IsPastMaxDist(const Star& s, std::int32_t maxDist);

std::int32_t Brightness(const Star& s, float brightScale);

// Each channel is its offset plus b, rounded, then raised to 0 and capped at 255.
Channels StarChannels(const Star& s, std::int32_t b);

// The colour reference red + 256 * green + 65536 * blue.
std::uint32_t ColorRef(Channels c);

// Stores into X and Y the pixel the star is at now.
void PlaceStar(Star& s, std::int32_t centerX, std::int32_t centerY);

}  // namespace intro
