/*
 * Decodes, checks and writes UTF-8, and turns text of uncertain encoding into UTF-8. DecodeUtf8
 * holds the rules for what is well formed; IsUtf8 applies it from sequence to sequence, and
 * GameTextToUtf8 uses that verdict to choose between copying the bytes and converting them one by
 * one.
 */
#include "text/ansi_text.h"

#include <array>
#include <cstdint>

namespace text {

namespace {

// Windows-1252 from 0x80 to 0x9F; the rest of the upper half is Latin-1 itself.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Cp1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

}  // namespace

std::optional<Utf8Sequence> DecodeUtf8(std::string_view bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) {
        return Utf8Sequence{lead, 1};
    }
    std::size_t length = 0;
    char32_t bits = 0;
    unsigned char low = 0x80;   // bounds of the second byte, which rule out overlong forms,
    unsigned char high = 0xBF;  // surrogates and code points past U+10FFFF
    // The lead byte fixes the length and supplies the top bits. 0xC0 and 0xC1 could only start
    // overlong forms, and 0xF5 upwards would pass U+10FFFF, so they fall through to the failure
    // below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        bits = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        bits = lead & 0x0Fu;
        // After 0xE0 a second byte below 0xA0 would encode a value under 0x800, which fits in two
        // bytes; after 0xED one above 0x9F would give a surrogate, as ED A0 80 would U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        bits = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return std::nullopt;
    }
    // The size is tested first, since at(1) would otherwise read past the end of a lone lead byte.
    if (bytes.size() < length || at(1) < low || at(1) > high) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        bits = (bits << 6) | (at(i) & 0x3Fu);
    }
    return Utf8Sequence{bits, length};
}

bool IsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto sequence = DecodeUtf8(bytes);
        if (!sequence) {
            return false;
        }
        bytes.remove_prefix(sequence->length);
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    const auto put = [&](std::uint32_t bits) { out.push_back(static_cast<char>(bits)); };
    const auto cp = static_cast<std::uint32_t>(codePoint);
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

std::string GameTextToUtf8(std::string_view bytes) {
    // The choice is made for the whole text: a single malformed byte makes every byte be read as
    // Windows-1252, so a valid C3 A9 beside it becomes two characters. Empty text counts as UTF-8.
    if (IsUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        AppendUtf8(text, Cp1252ToCodePoint(static_cast<unsigned char>(byte)));
    }
    return text;
}

}  // namespace text
