#pragma once

#include <span>
#include <string>
#include <string_view>

namespace text {

// Words as a sentence lists them: "a, b, c", or with another word before the last, "a, b or c".
std::string WordList(std::span<const std::string_view> words, std::string_view beforeLast = ", ");

}  // namespace text
