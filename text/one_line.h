#pragma once

#include <string>
#include <string_view>

namespace text {

// Text made to stay on one line of output, such as a path in a list or in a reason for a
// failure: a backslash becomes \\, a newline \n, a tab \t, a carriage return \r and any other
// ASCII control character \x and two hex digits, as C writes them, so that a reader can undo it.
// Every other byte, UTF-8 or not, stays as it is, so a path's bytes come out unchanged.
std::string OneLine(std::string_view text);

}  // namespace text
