/*
 * Writes one value and compares the file before and after, returning the first rule found broken.
 * To find what the write took out, both files are cut into units of one character's width, and the
 * part between their common start and common end is searched for line breaks.
 */
#include "tests/support/ini_write_check.h"

#include <vector>

#include "ini/ini_document.h"
#include "text/ansi_text.h"

namespace testing_support {

namespace {

using ini::Encoding;
using ini::EncodingOf;
using ini::ReadIniValue;
using ini::WriteIniValue;

bool IsUtf16(std::string_view file) {
    const Encoding encoding = EncodingOf(file);
    return encoding == Encoding::kUtf16Le || encoding == Encoding::kUtf16Be;
}

// The file as the engine sees it: bytes, or pairs of bytes for UTF-16 files. A missing last byte
// counts as 0x100 so that it differs from every real byte.
std::vector<unsigned> Units(std::string_view file) {
    const auto byte = [&](std::size_t at) {
        return at < file.size() ? static_cast<unsigned char>(file[at]) : 0x100u;
    };
    std::vector<unsigned> units;
    const bool utf16 = IsUtf16(file);
    for (std::size_t i = 0; i < file.size(); i += utf16 ? 2 : 1) {
        // The second byte may be the 0x100 of a missing one, which needs nine bits, so the first
        // is shifted by 9 to keep the two apart.
        units.push_back(utf16 ? byte(i) << 9 | byte(i + 1) : byte(i));
    }
    return units;
}

bool IsLineBreak(unsigned unit, Encoding encoding) {
    for (const unsigned c : {unsigned('\r'), unsigned('\n')}) {
        // Units hold the first byte in the file high. A little-endian '\r' is 0D 00, so 0x0D << 9
        // = 0x1A00; a big-endian one is 00 0D, so plain 0x0D, the same as in a file of bytes.
        const unsigned expected = encoding == Encoding::kUtf16Le ? c << 9 : c;
        if (unit == expected) {
            return true;
        }
    }
    return false;
}

// The part of the old file between the longest common start and end of old and new.
std::vector<unsigned> ReplacedPart(std::string_view before, std::string_view after) {
    const std::vector<unsigned> a = Units(before);
    const std::vector<unsigned> b = Units(after);
    std::size_t start = 0;
    while (start < a.size() && start < b.size() && a[start] == b[start]) {
        ++start;
    }
    std::size_t end = 0;
    // The common end may not reach back into the common start, or the range below would run
    // backwards. From "aa" to "aaa", start is 2 and end stays 0, so nothing counts as replaced.
    while (end < a.size() - start && end < b.size() - start &&
           a[a.size() - 1 - end] == b[b.size() - 1 - end]) {
        ++end;
    }
    return {a.begin() + static_cast<std::ptrdiff_t>(start),
            a.end() - static_cast<std::ptrdiff_t>(end)};
}

}  // namespace

std::string WriteFault(std::string_view before, std::string_view value) {
    const std::string after = WriteIniValue(before, "OV3_INIT", "Language", value);
    // Checked first, because the steps below judge both files by the encoding of before.
    if (EncodingOf(after) != EncodingOf(before)) {
        return "the encoding changed";
    }
    // A UTF-16 file reads back as UTF-8, while a file of bytes must return the value's own bytes.
    const std::string expected = IsUtf16(before) ? text::GameTextToUtf8(value) : std::string(value);
    if (ReadIniValue(after, "OV3_INIT", "Language") != expected) {
        return "the value does not read back";
    }
    // Only units of the old file are looked at: a pure insertion leaves this part empty and
    // passes.
    for (const unsigned unit : ReplacedPart(before, after)) {
        if (IsLineBreak(unit, EncodingOf(before))) {
            return "a line break outside the value changed";
        }
    }
    // Both sides are reads, so the keys need not exist: missing before and after counts as
    // unchanged.
    if (ReadIniValue(after, "OV3_INIT", "Other") != ReadIniValue(before, "OV3_INIT", "Other") ||
        ReadIniValue(after, "OTHER", "Language") != ReadIniValue(before, "OTHER", "Language")) {
        return "another key reads differently";
    }
    if (WriteIniValue(after, "OV3_INIT", "Language", value) != after) {
        return "writing the same value again changed the file";
    }
    return {};
}

}  // namespace testing_support
