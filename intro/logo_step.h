#pragma once

#include "intro/starfield_host.h"

namespace intro {

// The logo step's state; it belongs to the frame loop and lives as long as the loop.
struct LogoState {};

// Draws the logo over the stars, once per frame, before Picture1 is refreshed.
void LogoStep(StarfieldHost& host, LogoState& state);

}  // namespace intro
