#pragma once

#include "intro/starfield_host.h"

namespace intro {

// Draws the logo over the stars, once per frame, before Picture1 is refreshed.
void LogoStep(StarfieldHost& host);

}  // namespace intro
