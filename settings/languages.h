#pragma once

#include <array>
#include <string_view>

namespace settings {

// The languages the game runs in, in the drop-down's order and spelt as the key stores them.
inline constexpr std::array<std::string_view, 5> kLanguages = {"English", "German", "French",
                                                               "Italian", "Spanish"};

}  // namespace settings
