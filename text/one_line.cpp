#include "text/one_line.h"

namespace text {
namespace {

// The escape of a byte that must not stand as it is; empty for any other byte.
std::string Escape(unsigned char byte) {
    switch (byte) {
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\t':
            return "\\t";
        case '\r':
            return "\\r";
        default:
            break;
    }
    if (byte >= 0x20 && byte != 0x7F) {
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    return {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

}  // namespace

std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        const std::string escape = Escape(static_cast<unsigned char>(c));
        if (escape.empty()) {
            line += c;
        } else {
            line += escape;
        }
    }
    return line;
}

}  // namespace text
