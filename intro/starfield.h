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

// The frame pacing, stated here once. A frame lasts until the tick count (win32/ticks.h)
// exceeds FrameStart + kFrameMs, that is 5 ms past the frame's start. The count moves only in
// steps of 1/64 s, 15.625 ms rounded down (0, 15, 31, 46, 62, ...): the system timer's on
// Windows (win32/ticks_windows.cpp), and kStepNs in win32/ticks_linux.cpp, which does the same
// on Linux. The first count past FrameStart + 5 is therefore the next step: the field runs at
// 64 frames a second (while a frame draws in less than a step), and every kFrameMs from 0 to 14
// gives that same rate. To change the rate, make a frame wait n steps (64 / n frames a second)
// with a kFrameMs from ceil((n - 1) * 15.625) to floor(n * 15.625) - 1, such as 16 to 30 for 32
// frames a second; on Linux kStepNs can change too, but the picture then no longer runs as it
// does on Windows. The 5 ms wait on the 1/64 s count is the program's own timing, kept on
// purpose; the tests in tests/intro pin it.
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
