#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// Writes value to key "Language" of section "OV3_INIT" in the file's bytes and checks what must
// hold whatever the file: the read finds the value written (as UTF-8 for UTF-16 files), whatever
// the write took out lay within one line, the encoding, other keys and sections read as before,
// and writing the same value again changes nothing. Returns what went wrong, or an empty text.
std::string WriteFault(std::string_view before, std::string_view value);

}  // namespace testing_support
