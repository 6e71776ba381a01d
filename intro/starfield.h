#pragma once

#include <array>
#include <cstdint>

#include "intro/star.h"
#include "intro/starfield_host.h"
#include "win32/device_context.h"

namespace intro {

// The starfield's state: all zero until InitStarfield, then for the life of the program.
struct StarfieldState {
    std::array<Star, 10000> Stars{};  // only the first StarCount are used
    bool StopFlag = false;
    std::int32_t CenterX = 0;
    std::int32_t CenterY = 0;
    std::int32_t MaxDist = 0;
    std::int32_t StarCount = 0;
    // The tick count at the start of the frame; 64 bits like the count itself, so the wait
    // never meets a wrap-around.
    std::int64_t FrameStart = 0;
    float BrightScale = 0;
    float Spin = 0;
    float Accel = 0;
};

// A frame lasts until the tick count exceeds FrameStart by more than this, in milliseconds.
inline constexpr std::int32_t kFrameMs = 5;

// Shows the window, pumps its events once, sets up the stars and enters the frame loop, which
// does not return while the program runs.
void InitStarfield(StarfieldHost& host);

// What InitStarfield does between re-seeding the generator and entering the frame loop: centre,
// MaxDist, constants and the start-up spawn of every star for a drawing area of the given size.
// The generator is not re-seeded here.
void SetUpStars(PictureSize drawingArea);

// The frame loop. Returns only once StopFlag is found set at the end of a frame.
void RunStarfield(StarfieldHost& host);

// Spawns Stars[Index] anew; Initial is true for the spawns at start-up.
void ResetStar(std::int32_t Index, bool Initial);

// One pass over the stars: erase, move, respawn, brightness, colour, position, plot.
void StarPass(win32::DeviceContext& hDC);

const StarfieldState& State();

// Tests: set up stars by hand, and end the frame loop after the current frame.
StarfieldState& StateForTest();
void StopStarfieldForTest();

}  // namespace intro
