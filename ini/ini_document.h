#pragma once

#include <optional>
#include <string>
#include <string_view>

// A settings file's bytes as a whole: its byte order mark, its encoding, and the text engine on
// what follows. Names and values come in and go out as UTF-8 (or Windows-1252 game text).
namespace ini {

enum class Encoding { kBytes, kUtf8Bom, kUtf16Le, kUtf16Be };

// The encoding a file's byte order mark announces; no mark means 8-bit text.
Encoding EncodingOf(std::string_view fileBytes);

// The key's value: the file's own bytes for 8-bit files, UTF-8 for UTF-16 ones. Nothing when the
// section or the key is missing.
std::optional<std::string> ReadIniValue(std::string_view fileBytes, std::string_view section,
                                        std::string_view key);

// The file's new bytes with the key set to value, in the file's own encoding. The value must hold
// no line break.
std::string WriteIniValue(std::string_view fileBytes, std::string_view section,
                          std::string_view key, std::string_view value);

}  // namespace ini
