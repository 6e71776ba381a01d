#include "music/stream_identity_linux.h"

#include <cstdlib>
#include <string>

namespace music {

void NameTheStreamIcon() {
    // The PulseAudio client library adds PULSE_PROP_* variables to its client's and its
    // streams' properties; PipeWire adds PIPEWIRE_PROPS to its streams'.
    setenv("PULSE_PROP_application.icon_name", kIconName, 0);
    const std::string pipewire_props = std::string("{ application.icon-name = ") + kIconName + " }";
    setenv("PIPEWIRE_PROPS", pipewire_props.c_str(), 0);
}

}  // namespace music
