/*
 * Writes a tree of values as JSON text, appending to a single string passed down through the
 * calls. AppendValue picks the form by the type held and calls AppendArray or AppendObject, which
 * call it again one level deeper. A value starts where the text stands, without indenting itself:
 * the container indents each entry's line and its own closing bracket.
 */
#include "app/json_writer.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "text/ansi_text.h"

namespace json_writer {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string Indent(int depth) {
    return std::string(static_cast<std::size_t>(depth) * 4, ' ');
}

// An ASCII character as a JSON string holds it.
void AppendAscii(std::string& out, char c) {
    constexpr std::string_view kHex = "0123456789abcdef";
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
        return;
    }
    out += c;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            AppendAscii(out, text.front());
            text.remove_prefix(1);
            continue;
        }
        const std::optional<text::Utf8Sequence> sequence = text::DecodeUtf8(text);
        // Where no sequence decodes, one byte is replaced and decoding starts again at the next,
        // so a lone 0xFF between two letters costs neither of them.
        const std::size_t length = sequence ? sequence->length : 1;
        out += sequence ? text.substr(0, length) : kReplacement;
        text.remove_prefix(length);
    }
    out += '"';
}

// Declared ahead because arrays and objects hold values and the three functions call each other.
void AppendValue(std::string& out, const Value& value, int depth);

void AppendArray(std::string& out, const Value::Array& array, int depth) {
    out += "[\n";
    for (std::size_t i = 0; i < array.size(); ++i) {
        out += Indent(depth + 1);
        AppendValue(out, array[i], depth + 1);
        // JSON allows no comma after the last entry. An empty array still takes two lines, the
        // closing bracket on the second.
        out += i + 1 < array.size() ? ",\n" : "\n";
    }
    out += Indent(depth) + "]";
}

void AppendObject(std::string& out, const Value::Object& object, int depth) {
    // Pointers are sorted, as the object is const and copying members would copy all that is
    // nested in them. Names compare by byte, so "Z" comes before "a"; members of equal name are
    // all written, in the order given.
    std::vector<const Member*> members;
    for (const Member& member : object) {
        members.push_back(&member);
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const Member* a, const Member* b) { return a->name < b->name; });
    out += "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += Indent(depth + 1);
        AppendQuoted(out, members[i]->name);
        out += ": ";
        AppendValue(out, members[i]->value, depth + 1);
        out += i + 1 < members.size() ? ",\n" : "\n";
    }
    out += Indent(depth) + "}";
}

void AppendValue(std::string& out, const Value& value, int depth) {
    const auto& content = value.content;
    // A Value left at its default holds the first alternative and is written as null.
    if (std::holds_alternative<std::nullptr_t>(content)) {
        out += "null";
    } else if (const bool* flag = std::get_if<bool>(&content)) {
        out += *flag ? "true" : "false";
    } else if (const std::int64_t* number = std::get_if<std::int64_t>(&content)) {
        out += std::to_string(*number);
    } else if (const std::string* text = std::get_if<std::string>(&content)) {
        AppendQuoted(out, *text);
    } else if (const Value::Array* array = std::get_if<Value::Array>(&content)) {
        AppendArray(out, *array, depth);
    } else {
        // Whatever is left has to be an object: std::get throws on anything else, so a type added
        // to the variant needs a branch of its own above.
        AppendObject(out, std::get<Value::Object>(content), depth);
    }
}

}  // namespace

std::string Indented(const Value& value) {
    std::string out;
    AppendValue(out, value, 0);
    // No value ends its own line, so the document's last newline is added here.
    return out + '\n';
}

}  // namespace json_writer
