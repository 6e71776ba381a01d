#pragma once

#include <string>
#include <string_view>

namespace ini_testing {

// The UTF-16 form of ASCII or Latin-1 text, with the byte order mark of that order first.
inline std::string Utf16(std::string_view latin1, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : latin1) {
        const char zero = '\0';
        bytes.push_back(bigEndian ? zero : c);
        bytes.push_back(bigEndian ? c : zero);
    }
    return bytes;
}

}  // namespace ini_testing
