#include "ini/ini_utf16.h"

#include "text/ansi_text.h"
#include "text/utf16_text.h"

namespace ini {

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            const char32_t high = unit - 0xD800;
            const char32_t low = units[++i] - 0xDC00;
            text::AppendUtf8(text, 0x10000 + ((high << 10) | low));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            text::AppendUtf8(text, U'\uFFFD');
        } else {
            text::AppendUtf8(text, unit);
        }
    }
    return text;
}

std::u16string GameTextToUtf16(std::string_view bytes) {
    return text::Utf8ToUtf16(text::GameTextToUtf8(bytes));
}

}  // namespace ini
