// Text made to stay on one line: what is escaped, how, and what stays as it is.
#include "text/one_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(OneLine, EscapesAsCWritesThem) {
    using namespace std::string_view_literals;
    const struct {
        const char* name;
        std::string_view text;
        std::string line;
    } cases[] = {
        {"a plain path", "/home/u/Games/my prefix~/Ostrevane",
         "/home/u/Games/my prefix~/Ostrevane"},
        {"a backslash", "lib\\x", "lib\\\\x"},
        {"newline, tab and carriage return", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"a NUL byte", "a\0b"sv, "a\\x00b"},
        {"the other controls, both hex digits in order", "\x01\x1b[31m\x1f", "\\x01\\x1b[31m\\x1f"},
        {"DEL",
         "a\x7f"
         "b",
         "a\\x7fb"},
        // A path's bytes come out as they are, whether they are UTF-8 or not.
        {"UTF-8, C1 controls in it too",
         "Pr\xC3\xA9"
         "fix \xC2\x85",
         "Pr\xC3\xA9"
         "fix \xC2\x85"},
        {"bytes that are not UTF-8",
         "pr\xE9"
         "fix\x80\xFF",
         "pr\xE9"
         "fix\x80\xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::OneLine(c.text), c.line) << c.name;
    }
}

}  // namespace
