#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Turns bytes read from a game's file into UTF-8 text: valid UTF-8 passes unchanged, anything
// else is taken as Windows-1252, the game's own code page. The five bytes that code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control characters of the same number.
std::string GameTextToUtf8(std::string_view bytes);

// One well-formed UTF-8 sequence: the code point it holds and how many bytes it takes.
struct Utf8Sequence {
    char32_t codePoint;
    std::size_t length;
};

// The sequence at the start of bytes; nothing when they do not begin with a well-formed one
// (overlong forms, surrogates, C0/C1 lead bytes, code points past U+10FFFF, cut short). The one
// UTF-8 decoder of the program.
std::optional<Utf8Sequence> DecodeUtf8(std::string_view bytes);

// True when bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view bytes);

// Appends the UTF-8 form of one code point (at most U+10FFFF, no surrogate) to out.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace text
