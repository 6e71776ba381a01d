/*
 * Converts text between UTF-16 and UTF-8, keeping nothing between calls. Utf16ToUtf8 joins
 * surrogate pairs and passes each code point to AppendUtf8. GameTextToUtf16 sends its bytes
 * through GameTextToUtf8 first, then decodes the result and splits code points above 0xFFFF into
 * pairs.
 */
#include "platform/ini_utf16.h"

#include "platform/ansi_text.h"

namespace platform::ini {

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
        // The length is tested before the next unit is read, so a high surrogate that ends the
        // text falls to the branch below.
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            const char32_t high = unit - 0xD800;
            const char32_t low = units[++i] - 0xDC00;
            // Each half carries 10 bits: D83D DE00 gives 0x3D and 0x200, hence 0x10000 + 0xF600 =
            // 0x1F600.
            AppendUtf8(text, 0x10000 + ((high << 10) | low));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(text, U'\uFFFD');
        } else {
            AppendUtf8(text, unit);
        }
    }
    return text;
}

std::u16string GameTextToUtf16(std::string_view bytes) {
    const std::string text = GameTextToUtf8(bytes);
    std::u16string units;
    units.reserve(text.size());
    // Where char is signed, byte 0xC3 would widen to 0xFFFFFFC3 without the mask and miss its
    // branch below.
    const auto at = [&](std::size_t i) { return static_cast<char32_t>(text[i]) & 0xFF; };
    for (std::size_t i = 0; i < text.size();) {
        // The text is well-formed UTF-8 here, so the lead byte tells the length.
        const char32_t lead = at(i);
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
            i += 1;
        } else if (lead < 0xE0) {
            // For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            cp = ((lead & 0x1F) << 6) | (at(i + 1) & 0x3F);
            i += 2;
        } else if (lead < 0xF0) {
            cp = ((lead & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F);
            i += 3;
        } else {
            cp = ((lead & 0x07) << 18) | ((at(i + 1) & 0x3F) << 12) | ((at(i + 2) & 0x3F) << 6) |
                 (at(i + 3) & 0x3F);
            i += 4;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    return units;
}

}  // namespace platform::ini
