// Placeholder until the INI engine lands.
#include "platform/ansi_text.h"

namespace platform {

std::string GameTextToUtf8(std::string_view bytes) { return std::string(bytes); }

}  // namespace platform
