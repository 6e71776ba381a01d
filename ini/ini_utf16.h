#pragma once

#include <string>
#include <string_view>

// UTF-16 text of settings files that start with a UTF-16 byte order mark.
namespace ini {

// UTF-16 to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

// Game text (UTF-8, or Windows-1252 when it is not valid UTF-8) to UTF-16.
std::u16string GameTextToUtf16(std::string_view bytes);

}  // namespace ini
