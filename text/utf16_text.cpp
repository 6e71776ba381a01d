/*
 * Converts by taking one decoded sequence at a time off the front; a malformed byte is skipped
 * alone, so decoding resumes at the very next byte.
 */
#include "text/utf16_text.h"

#include "text/ansi_text.h"

namespace text {
namespace {

void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    // Beyond 16 bits a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which splits into
    // 0xD83D and 0xDE00.
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    while (!utf8.empty()) {
        if (const auto sequence = DecodeUtf8(utf8)) {
            AppendUtf16(out, sequence->codePoint);
            utf8.remove_prefix(sequence->length);
        } else {
            out.push_back(u'\uFFFD');
            utf8.remove_prefix(1);
        }
    }
    return out;
}

}  // namespace text
