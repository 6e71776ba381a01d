#include "app/game_selector.h"

#include <algorithm>
#include <charconv>

#include "text/ascii_case.h"

namespace game_selector {
namespace {

// The number selector stands for, when it is one written plainly (no sign, no blank).
std::optional<std::size_t> Number(std::string_view selector) {
    std::size_t number = 0;
    const char* end = selector.data() + selector.size();
    const auto [stop, error] = std::from_chars(selector.data(), end, number);
    if (selector.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::vector<std::size_t> Matches(std::string_view selector, std::span<const Candidate> candidates) {
    const std::optional<std::size_t> number = Number(selector);
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& candidate = candidates[i];
        // A number names the install at that place and any whose app id it is: the two can
        // clash, and then the user is asked to say which.
        if ((number && *number == i + 1) ||
            text::EqualIgnoringAsciiCase(selector, candidate.origin) ||
            (!selector.empty() && candidate.steamAppId == selector)) {
            matches.push_back(i);
        }
    }
    return matches;
}

}  // namespace game_selector
