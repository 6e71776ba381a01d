#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What --game picks from the list --list-games prints, without typing a path.
namespace game_selector {

// An install as a selector can name it.
struct Candidate {
    std::string origin;                     // as --list-games prints it: "wine", "proton", ...
    std::optional<std::string> steamAppId;  // the Steam app id, where the install carries one
};

// The positions (0-based) of the candidates selector names: its number in the list (1-based),
// its origin (in any case) or its Steam app id. A selector may name several installs, or none;
// each comes once, in the list's order.
std::vector<std::size_t> Matches(std::string_view selector, std::span<const Candidate> candidates);

}  // namespace game_selector
