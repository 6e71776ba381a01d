#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// JSON as the program writes it for scripts: a document of values, written indented by four
// spaces a level, an object's members in the byte order of their names, text as UTF-8 with only
// the quote, the backslash and the control characters escaped.
namespace json_writer {

struct Member;

struct Value {
    using Array = std::vector<Value>;
    // Written in the order of their names, whatever order they are given in.
    using Object = std::vector<Member>;

    // Text is UTF-8; a byte of it that is not is written as U+FFFD.
    std::variant<std::nullptr_t, bool, std::int64_t, std::string, Array, Object> content;
};

struct Member {
    std::string name;
    Value value;
};

// The document whose top is value, indented, with a newline at its end.
std::string Indented(const Value& value);

}  // namespace json_writer
