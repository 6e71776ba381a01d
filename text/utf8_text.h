#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text as the program shows it: bytes that may not be UTF-8 made into text, and lengths
// and cuts counted in characters (code points), never in bytes.
namespace text {

// The bytes as UTF-8 text: well-formed sequences as they are, and each byte that does not begin
// one replaced by U+FFFD, as Utf8ToUtf16 does and as Qt decodes a file name.
std::string ValidUtf8(std::string_view bytes);

// How many characters well-formed UTF-8 text holds.
std::size_t CodePointCount(std::string_view utf8);

// The start of well-formed UTF-8 text that holds its first count characters (all of it when it
// holds fewer).
std::string_view FirstCodePoints(std::string_view utf8, std::size_t count);

}  // namespace text
