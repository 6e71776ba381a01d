#pragma once

#include <string>
#include <string_view>

namespace text {

// UTF-8 to UTF-16, as the drawing layer takes file names; each byte that does not begin a
// well-formed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace text
