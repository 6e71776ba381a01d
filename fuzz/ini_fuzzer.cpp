// Arbitrary bytes as a settings file and a value: the write must keep everything outside the
// value's place and read back what it wrote. The first byte says how long the value is.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ini/ini_document.h"
#include "tests/support/ini_write_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string_view value = input.substr(0, data[0] % 32);
    const std::string_view file = input.substr(value.size());

    // Reads with any names never fail.
    (void)ini::ReadIniValue(file, value, file.substr(0, 8));
    // A write's value never holds a line break or a NUL: the profile function refuses those.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        return 0;
    }
    const std::string fault = testing_support::WriteFault(file, value);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
