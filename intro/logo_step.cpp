#include "intro/logo_step.h"

namespace intro {

// The logo is not drawn yet.
void LogoStep(StarfieldHost&, LogoState&) {}

}  // namespace intro
