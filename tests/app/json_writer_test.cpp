// The JSON the program writes for scripts, byte for byte: its indentation, the order of an
// object's members and how text is escaped.
#include "app/json_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using json_writer::Value;

TEST(JsonWriter, IndentsByFourAndOrdersMembersByName) {
    const Value document{Value::Object{
        {"list", {Value::Array{{std::int64_t{1}}, {Value::Object{}}, {Value::Array{}}}}},
        {"b", {true}},
        {"a", {nullptr}},
        {"aB", {false}},
        {"empty", {Value::Array{}}},
    }};
    EXPECT_EQ(json_writer::Indented(document),
              "{\n"
              "    \"a\": null,\n"
              "    \"aB\": false,\n"
              "    \"b\": true,\n"
              "    \"empty\": [\n"
              "    ],\n"
              "    \"list\": [\n"
              "        1,\n"
              "        {\n"
              "        },\n"
              "        [\n"
              "        ]\n"
              "    ]\n"
              "}\n");
}

TEST(JsonWriter, EscapesQuotesBackslashesAndControlCharactersOnly) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain /path", "\"plain /path\""},
        {"q\"b\\", "\"q\\\"b\\\\\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
        {"\x7f", "\"\x7f\""},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""},
        // A byte that is not UTF-8 is not made into text it is not.
        {"a\xe9z", "\"a\xef\xbf\xbdz\""},
        {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json_writer::Indented({Value::Array{{c.text}}}), "[\n    " + c.written + "\n]\n")
            << c.text;
    }
}

}  // namespace
