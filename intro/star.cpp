#include "intro/star.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "win32/random.h"

namespace intro {

static_assert(kSpin == 1e-6f);
static_assert(kAccel == 1.00001f);
static_assert(kMaxDistFactor == 1.33333);
static_assert(kTwoPi == 6.283185307);

FieldGeometry MakeGeometry(float width, float height) {
    FieldGeometry g;
    g.CenterX = RoundHalfEven(double{width} / double{kCenterDivisor});
    g.CenterY = RoundHalfEven(double{height} / double{kCenterDivisor});
    g.MaxDist = std::max(1, RoundHalfEven(g.CenterX * kMaxDistFactor));
    g.BrightScale = static_cast<float>(kBrightNumerator / g.MaxDist);
    return g;
}

void SpawnStar(Star& s, std::int32_t maxDist, bool initial) {
    // Three colour offsets below 1, stored as drawn: with the brightness they tint each star
    // slightly.
    s.BaseR = win32::Rnd();
    s.BaseG = win32::Rnd();
    s.BaseB = win32::Rnd();
    // The direction of the ray the star flies out along.
    s.Angle = static_cast<float>(double{win32::Rnd()} * kTwoPi);
    // It starts between the centre and a fifth of MaxDist.
    s.StartDist = static_cast<float>(double{win32::Rnd()} * maxDist / kStartDistDivisor);
    s.Dist = s.StartDist;
    s.Speed = 1;
    // At start-up each speed is moved by less than 1/100 either way (p drawn first, then q), so
    // that the first field does not fly out in step.
    if (initial) {
        const double p = win32::Rnd();
        const double q = win32::Rnd();
        s.Speed = static_cast<float>((p / kJitterDivisor + s.Speed) - q / kJitterDivisor);
    }
    // X and Y are left alone: they hold the pixel plotted last, which the next pass erases.
}

void MoveStar(Star& s, float accel, float spin) {
    s.Dist = static_cast<float>(double{s.Dist} * s.Speed);
    s.Speed = static_cast<float>(std::min(double{s.Speed} * accel, double{FLT_MAX}));
    s.Angle = static_cast<float>(double{s.Angle} + spin);
}

bool IsPastMaxDist(const Star& s, std::int32_t maxDist) {
    return double{s.Dist} > maxDist;
}

std::int32_t Brightness(const Star& s, float brightScale) {
    return RoundHalfEven((double{s.Dist} - s.StartDist) * brightScale);
}

Channels StarChannels(const Star& s, std::int32_t b) {
    Channels c{RoundHalfEven(double{s.BaseR} + b), RoundHalfEven(double{s.BaseG} + b),
               RoundHalfEven(double{s.BaseB} + b)};
    // Raised to 0 first, then capped at 255.
    c.red = std::min(std::max(c.red, 0), 255);
    c.green = std::min(std::max(c.green, 0), 255);
    c.blue = std::min(std::max(c.blue, 0), 255);
    return c;
}

std::uint32_t ColorRef(Channels c) {
    return static_cast<std::uint32_t>(c.red) + 256u * static_cast<std::uint32_t>(c.green) +
           65536u * static_cast<std::uint32_t>(c.blue);
}

void PlaceStar(Star& s, std::int32_t centerX, std::int32_t centerY) {
    const double angle = s.Angle;
    s.X = RoundHalfEven(s.Dist * std::cos(angle) + centerX);
    s.Y = RoundHalfEven(s.Dist * std::sin(angle) + centerY);
}

}  // namespace intro
