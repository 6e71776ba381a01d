#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The text engine of the settings file: finds a key's value in an INI text and produces the text
// with that value replaced or added. It works on code units, bytes for 8-bit files and char16_t
// for UTF-16 ones; every character it looks at ('[', ']', '=', quotes, blanks, line breaks) is
// ASCII, so both read alike.
namespace ini {

// Where a key stands in a text, or where it would go.
struct KeyPlace {
    enum class Kind {
        kValue,      // a key line with '=': [begin, end) is the value's text between the blanks
        kNoEquals,   // a key line without '=': begin is the end of the line's text
        kNoKey,      // the section has no such key: begin is where the new key line goes
        kNoSection,  // no such section: begin is the end of the text
    };
    Kind kind = Kind::kNoSection;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Looks in the first section named section (ASCII case ignored, whole name) for the first line
// whose key is key.
template <typename Unit>
KeyPlace FindKey(std::basic_string_view<Unit> text, std::basic_string_view<Unit> section,
                 std::basic_string_view<Unit> key);

// The value a read yields: trimmed of blanks and tabs, one pair of outer quotes removed. Nothing
// when the section or the key is missing or the key's line has no '='.
template <typename Unit>
std::optional<std::basic_string<Unit>> ReadValue(std::basic_string_view<Unit> text,
                                                 std::basic_string_view<Unit> section,
                                                 std::basic_string_view<Unit> key);

// The text with the key set to value; every unit outside the value's place stays. The value must
// hold no line break; a value that a read would trim or unquote is written inside double quotes so
// that it reads back as given.
template <typename Unit>
std::basic_string<Unit> WriteValue(std::basic_string_view<Unit> text,
                                   std::basic_string_view<Unit> section,
                                   std::basic_string_view<Unit> key,
                                   std::basic_string_view<Unit> value);

}  // namespace ini
