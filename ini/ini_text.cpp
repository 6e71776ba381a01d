#include "ini/ini_text.h"

#include "text/ascii_case.h"

namespace ini {

namespace {

template <typename Unit>
using View = std::basic_string_view<Unit>;
template <typename Unit>
using String = std::basic_string<Unit>;

template <typename Unit>
bool IsBlank(Unit unit) {
    return unit == Unit(' ') || unit == Unit('\t');
}

template <typename Unit>
bool IsBreak(Unit unit) {
    return unit == Unit('\r') || unit == Unit('\n');
}

template <typename Unit>
bool IsQuote(Unit unit) {
    return unit == Unit('"') || unit == Unit('\'');
}

template <typename Unit>
bool SameName(View<Unit> a, View<Unit> b) {
    return text::EqualIgnoringAsciiCase<Unit>(a, b);
}

// [begin, end) of text without its leading and trailing blanks; an all-blank range gives begin.
struct Range {
    std::size_t begin;
    std::size_t end;
};

template <typename Unit>
Range Trim(View<Unit> text, Range range) {
    while (range.begin < range.end && IsBlank(text[range.begin])) {
        ++range.begin;
    }
    while (range.end > range.begin && IsBlank(text[range.end - 1])) {
        --range.end;
    }
    return range;
}

// One line: its text [begin, textEnd) and its line break [textEnd, end), which may be empty.
struct Line {
    std::size_t begin;
    std::size_t textEnd;
    std::size_t end;
};

// CRLF, LF and a bare CR all end a line.
template <typename Unit>
Line LineAt(View<Unit> text, std::size_t begin) {
    std::size_t textEnd = begin;
    while (textEnd < text.size() && !IsBreak(text[textEnd])) {
        ++textEnd;
    }
    std::size_t end = textEnd;
    if (end < text.size()) {
        const bool crlf =
            text[end] == Unit('\r') && end + 1 < text.size() && text[end + 1] == Unit('\n');
        end += crlf ? 2 : 1;
    }
    return {begin, textEnd, end};
}

// The trimmed name of a header line, or nothing when the line is not a header.
template <typename Unit>
std::optional<View<Unit>> HeaderName(View<Unit> text, const Line& line) {
    const Range content = Trim(text, {line.begin, line.textEnd});
    if (content.begin == content.end || text[content.begin] != Unit('[')) {
        return std::nullopt;
    }
    const View<Unit> rest = text.substr(content.begin + 1, content.end - content.begin - 1);
    const std::size_t close = rest.find(Unit(']'));
    if (close == View<Unit>::npos) {
        return std::nullopt;
    }
    const Range name = Trim(rest, {0, close});
    return rest.substr(name.begin, name.end - name.begin);
}

// The trimmed key of a key line, and the position of its '=' if it has one.
template <typename Unit>
struct KeyLine {
    View<Unit> key;
    std::optional<std::size_t> equals;
};

template <typename Unit>
KeyLine<Unit> ParseKeyLine(View<Unit> text, const Line& line) {
    const View<Unit> content = text.substr(line.begin, line.textEnd - line.begin);
    const std::size_t equals = content.find(Unit('='));
    const std::size_t keyEnd = equals == View<Unit>::npos ? content.size() : equals;
    const Range key = Trim(content, {0, keyEnd});
    KeyLine<Unit> parsed{content.substr(key.begin, key.end - key.begin), std::nullopt};
    if (equals != View<Unit>::npos) {
        parsed.equals = line.begin + equals;
    }
    return parsed;
}

template <typename Unit>
bool IsBlankLine(View<Unit> text, const Line& line) {
    const Range content = Trim(text, {line.begin, line.textEnd});
    return content.begin == content.end;
}

// The line break new lines take: the file's first one, CRLF when it has none.
template <typename Unit>
String<Unit> LineBreakOf(View<Unit> text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsBreak(text[i])) {
            const Line line = LineAt(text, i);
            return String<Unit>(text.substr(line.textEnd, line.end - line.textEnd));
        }
    }
    return String<Unit>{Unit('\r'), Unit('\n')};
}

// The line break that ends the text just before at, if the text there ends a line. A new key
// line takes the break of the line it follows, so that a bare CR never meets the LF of a blank
// line after it and turns into one CRLF with it.
template <typename Unit>
std::optional<String<Unit>> LineBreakBefore(View<Unit> text, std::size_t at) {
    if (at == 0 || !IsBreak(text[at - 1])) {
        return std::nullopt;
    }
    const bool crlf = at >= 2 && text[at - 2] == Unit('\r') && text[at - 1] == Unit('\n');
    return String<Unit>(text.substr(at - (crlf ? 2 : 1), crlf ? 2 : 1));
}

// Quotes a value that a read would otherwise trim or unquote.
template <typename Unit>
String<Unit> AsWritten(View<Unit> value) {
    const bool outerBlank = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    const bool outerQuotes =
        value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back();
    String<Unit> written;
    if (outerBlank || outerQuotes) {
        written.push_back(Unit('"'));
        written.append(value);
        written.push_back(Unit('"'));
    } else {
        written.assign(value);
    }
    return written;
}

}  // namespace

template <typename Unit>
KeyPlace FindKey(View<Unit> text, View<Unit> section, View<Unit> key) {
    using Kind = KeyPlace::Kind;
    bool inSection = false;
    std::optional<std::size_t> afterLastNonBlank;  // the new key line's place in the section
    for (std::size_t at = 0; at < text.size();) {
        const Line line = LineAt(text, at);
        at = line.end;
        if (const auto header = HeaderName(text, line)) {
            if (inSection) {
                break;  // only the first matching section is searched
            }
            inSection = SameName(*header, section);
            if (inSection) {
                afterLastNonBlank = line.end;
            }
            continue;
        }
        if (!inSection || IsBlankLine(text, line)) {
            continue;
        }
        afterLastNonBlank = line.end;
        const KeyLine<Unit> parsed = ParseKeyLine(text, line);
        if (!SameName(parsed.key, key)) {
            continue;
        }
        if (!parsed.equals) {
            return {Kind::kNoEquals, line.textEnd, line.textEnd};
        }
        const Range value = Trim(text, {*parsed.equals + 1, line.textEnd});
        if (value.begin == value.end) {
            return {Kind::kValue, *parsed.equals + 1, *parsed.equals + 1};
        }
        return {Kind::kValue, value.begin, value.end};
    }
    if (afterLastNonBlank) {
        return {Kind::kNoKey, *afterLastNonBlank, *afterLastNonBlank};
    }
    return {Kind::kNoSection, text.size(), text.size()};
}

template <typename Unit>
std::optional<String<Unit>> ReadValue(View<Unit> text, View<Unit> section, View<Unit> key) {
    const KeyPlace place = FindKey(text, section, key);
    if (place.kind != KeyPlace::Kind::kValue) {
        return std::nullopt;
    }
    View<Unit> value = text.substr(place.begin, place.end - place.begin);
    if (value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back()) {
        value = value.substr(1, value.size() - 2);
    }
    return String<Unit>(value);
}

template <typename Unit>
String<Unit> WriteValue(View<Unit> text, View<Unit> section, View<Unit> key, View<Unit> value) {
    using Kind = KeyPlace::Kind;
    const KeyPlace place = FindKey(text, section, key);
    const String<Unit> lineBreak = LineBreakBefore(text, place.begin).value_or(LineBreakOf(text));
    String<Unit> inserted;
    switch (place.kind) {
        case Kind::kValue:
            break;
        case Kind::kNoEquals:
            inserted.push_back(Unit('='));
            break;
        case Kind::kNoKey:
        case Kind::kNoSection:
            // The new lines follow a last line that may lack its line break.
            if (place.begin > 0 && !IsBreak(text[place.begin - 1])) {
                inserted.append(lineBreak);
            }
            if (place.kind == Kind::kNoSection) {
                inserted.push_back(Unit('['));
                inserted.append(section);
                inserted.push_back(Unit(']'));
                inserted.append(lineBreak);
            }
            inserted.append(key);
            inserted.push_back(Unit('='));
            break;
    }
    inserted.append(AsWritten(value));
    if (place.kind == Kind::kNoKey || place.kind == Kind::kNoSection) {
        inserted.append(lineBreak);
    }
    String<Unit> result;
    result.reserve(text.size() + inserted.size());
    result.append(text.substr(0, place.begin));
    result.append(inserted);
    result.append(text.substr(place.end));
    return result;
}

template KeyPlace FindKey<char>(View<char>, View<char>, View<char>);
template KeyPlace FindKey<char16_t>(View<char16_t>, View<char16_t>, View<char16_t>);
template std::optional<String<char>> ReadValue<char>(View<char>, View<char>, View<char>);
template std::optional<String<char16_t>> ReadValue<char16_t>(View<char16_t>, View<char16_t>,
                                                             View<char16_t>);
template String<char> WriteValue<char>(View<char>, View<char>, View<char>, View<char>);
template String<char16_t> WriteValue<char16_t>(View<char16_t>, View<char16_t>, View<char16_t>,
                                               View<char16_t>);

}  // namespace ini
