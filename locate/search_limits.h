#pragma once

#include <cstddef>

// What one game search may cost, whatever the home folder holds: how much work each launcher
// file may take. Past a bound the search passes over what is left and keeps what it found.
namespace locate {

// YAML and JSON launcher files: a file parsed into more values (events, tokens) than this, nested
// deeper, or holding a longer text, is passed over once the parser gets there.
inline constexpr std::size_t kMaxParsedValues = 10000;
inline constexpr std::size_t kMaxParsedDepth = 64;
inline constexpr std::size_t kMaxParsedText = 64 * 1024;

}  // namespace locate
