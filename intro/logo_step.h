#pragma once

#include <optional>

#include "imaging/bitmap.h"
#include "intro/starfield_host.h"

namespace intro {

// The logo step's state; it belongs to the frame loop and lives as long as the loop.
struct LogoState {
    std::optional<imaging::Bitmap> LogoImage;  // made on first use
    float LogoAlpha = 0.0f;
    float LogoAngle = 0.0f;
};

// Draws the logo over the stars, once per frame, before Picture1 is refreshed. On about half of
// the frames the logo is loaded again from the program's resources first.
void LogoStep(StarfieldHost& host, LogoState& state);

// Half of a picture's outer size, as the logo's centre: a 32-bit float kept to seven
// significant digits, then rounded to the nearest integer, halves to even (97 gives 48).
int LogoCentre(int outerSize);

}  // namespace intro
