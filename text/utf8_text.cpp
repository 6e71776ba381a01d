/*
 * Repairs, measures and cuts UTF-8. Counting and cutting look only for bytes that are not
 * continuation bytes, one per character, so they rely on well-formed input such as ValidUtf8
 * returns.
 */
#include "text/utf8_text.h"

#include "text/ansi_text.h"

namespace text {
namespace {

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string ValidUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        if (const std::optional<Utf8Sequence> sequence = DecodeUtf8(bytes)) {
            text.append(bytes.substr(0, sequence->length));
            bytes.remove_prefix(sequence->length);
        } else {
            // The replacement takes three bytes for one, so the text can outgrow its reservation.
            AppendUtf8(text, U'\uFFFD');
            bytes.remove_prefix(1);
        }
    }
    return text;
}

std::size_t CodePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char byte : utf8) {
        count += IsContinuationByte(byte) ? 0 : 1;
    }
    return count;
}

std::string_view FirstCodePoints(std::string_view utf8, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t started = 0; end < utf8.size(); ++end) {
        // Stops at the lead byte of the character after the last one wanted, so that one's
        // continuation bytes are kept. With a count of 1, "éa" is cut at index 2.
        if (!IsContinuationByte(utf8[end]) && started++ == count) {
            break;
        }
    }
    return utf8.substr(0, end);
}

}  // namespace text
