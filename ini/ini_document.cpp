/*
 * Reads or sets one key in the raw bytes of a settings file. The leading byte order mark picks the
 * path: 8-bit text goes to the text engine as it stands, while UTF-16 is first split into code
 * units and, after a write, joined again in the same byte order. The mark never reaches the
 * engine, and a write puts it back in front.
 */
#include "ini/ini_document.h"

#include "ini/ini_text.h"
#include "ini/ini_utf16.h"

namespace ini {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// A UTF-16 file split into its mark, its whole code units and an odd last byte, if any.
struct Utf16File {
    // mark and oddByte point into the caller's file bytes, which must outlive this struct; units
    // is a copy.
    std::string_view mark;
    std::u16string units;
    std::string_view oddByte;
};

// Needs at least the two bytes of the mark: substr(2) throws on less. Units are not decoded here,
// so even an unpaired surrogate comes through a split and join unchanged.
Utf16File SplitUtf16(std::string_view fileBytes, bool bigEndian) {
    Utf16File file{fileBytes.substr(0, 2), {}, {}};
    const std::string_view body = fileBytes.substr(2);
    // Rounds down to an even count: a body of 5 bytes gives 4, that is two units, and the fifth
    // becomes oddByte.
    const std::size_t whole = body.size() / 2 * 2;
    file.units.reserve(whole / 2);
    for (std::size_t i = 0; i < whole; i += 2) {
        // Without the unsigned cast, a byte from 0x80 up could turn negative and its sign bits
        // would spoil the other half of the unit.
        const auto first = static_cast<unsigned char>(body[i]);
        const auto second = static_cast<unsigned char>(body[i + 1]);
        file.units.push_back(
            static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    file.oddByte = body.substr(whole);
    return file;
}

std::string JoinUtf16(const Utf16File& file, std::u16string_view units, bool bigEndian) {
    std::string bytes(file.mark);
    bytes.reserve(2 + units.size() * 2 + file.oddByte.size());
    for (const char16_t unit : units) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    // The odd byte goes after the new text, so it stays the last byte even when the text changes
    // length.
    bytes.append(file.oddByte);
    return bytes;
}

std::size_t MarkSize(Encoding encoding) {
    switch (encoding) {
        case Encoding::kBytes:
            return 0;
        case Encoding::kUtf8Bom:
            return kUtf8Mark.size();
        case Encoding::kUtf16Le:
        case Encoding::kUtf16Be:
            return 2;
    }
    return 0;
}

}  // namespace

// An empty file, or one shorter than a mark, counts as 8-bit text.
Encoding EncodingOf(std::string_view fileBytes) {
    if (fileBytes.starts_with(kUtf8Mark)) {
        return Encoding::kUtf8Bom;
    }
    if (fileBytes.starts_with(kUtf16LeMark)) {
        return Encoding::kUtf16Le;
    }
    if (fileBytes.starts_with(kUtf16BeMark)) {
        return Encoding::kUtf16Be;
    }
    return Encoding::kBytes;
}

std::optional<std::string> ReadIniValue(std::string_view fileBytes, std::string_view section,
                                        std::string_view key) {
    const Encoding encoding = EncodingOf(fileBytes);
    if (encoding == Encoding::kBytes || encoding == Encoding::kUtf8Bom) {
        return ReadValue<char>(fileBytes.substr(MarkSize(encoding)), section, key);
    }
    const Utf16File file = SplitUtf16(fileBytes, encoding == Encoding::kUtf16Be);
    const auto value =
        ReadValue<char16_t>(file.units, GameTextToUtf16(section), GameTextToUtf16(key));
    if (!value) {
        return std::nullopt;
    }
    return Utf16ToUtf8(*value);
}

std::string WriteIniValue(std::string_view fileBytes, std::string_view section,
                          std::string_view key, std::string_view value) {
    const Encoding encoding = EncodingOf(fileBytes);
    if (encoding == Encoding::kBytes || encoding == Encoding::kUtf8Bom) {
        const std::size_t markSize = MarkSize(encoding);
        return std::string(fileBytes.substr(0, markSize)) +
               WriteValue<char>(fileBytes.substr(markSize), section, key, value);
    }
    const bool bigEndian = encoding == Encoding::kUtf16Be;
    const Utf16File file = SplitUtf16(fileBytes, bigEndian);
    const std::u16string units = WriteValue<char16_t>(file.units, GameTextToUtf16(section),
                                                      GameTextToUtf16(key), GameTextToUtf16(value));
    return JoinUtf16(file, units, bigEndian);
}

}  // namespace ini
