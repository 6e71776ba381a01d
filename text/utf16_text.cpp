#include "text/utf16_text.h"

#include <cstddef>

namespace platform {
namespace {

// The length of the sequence a lead byte begins, and the code point bits it carries; length 0
// for a byte that begins none.
struct Lead {
    std::size_t length;
    char32_t bits;
};

Lead ReadLead(unsigned char byte) {
    if (byte < 0x80) {
        return {1, byte};
    }
    if ((byte >> 5) == 0x6) {
        return {2, byte & 0x1Fu};
    }
    if ((byte >> 4) == 0xE) {
        return {3, byte & 0x0Fu};
    }
    if ((byte >> 3) == 0x1E) {
        return {4, byte & 0x07u};
    }
    return {0, 0};
}

void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Lead lead = ReadLead(static_cast<unsigned char>(utf8[i]));
        bool valid = lead.length > 0 && i + lead.length <= utf8.size();
        char32_t code = lead.bits;
        for (std::size_t k = 1; valid && k < lead.length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (valid && code <= 0x10FFFF) {
            AppendUtf16(out, code);
            i += lead.length;
        } else {
            out.push_back(u'\uFFFD');
            ++i;
        }
    }
    return out;
}

}  // namespace platform
