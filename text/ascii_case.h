#pragma once

#include <algorithm>
#include <string_view>

namespace text {

// Names the Windows way: equal when they differ only in the case of ASCII letters. Unit is char
// for 8-bit text and char16_t for UTF-16.
template <typename Unit>
constexpr Unit AsciiLower(Unit unit) {
    return unit >= Unit('A') && unit <= Unit('Z') ? Unit(unit - Unit('A') + Unit('a')) : unit;
}

template <typename Unit>
bool EqualIgnoringAsciiCase(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b) {
    return std::ranges::equal(a, b, [](Unit x, Unit y) { return AsciiLower(x) == AsciiLower(y); });
}

inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return EqualIgnoringAsciiCase<char>(a, b);
}

}  // namespace text
