#pragma once

#include "intro/starfield_host.h"

namespace intro {

// Shows the window, pumps its events once, sets up the stars and enters the frame loop, which
// does not return while the program runs.
void InitStarfield(StarfieldHost& host);

}  // namespace intro
