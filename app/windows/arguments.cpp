/*
 * Splits the process's UTF-16 command line and converts each argument to UTF-8, measuring the
 * result with one call and filling it with a second.
 */
#include "app/windows/arguments.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <memory>
#include <string_view>

namespace command_line {
namespace {

struct LocalFreeDeleter {
    void operator()(LPWSTR* arguments) const { ::LocalFree(arguments); }
};

std::string Utf8Of(std::wstring_view text) {
    // WideCharToMultiByte takes a length of zero as an error, so an empty argument is answered
    // here.
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace

std::vector<std::string> ProcessArguments() {
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalFreeDeleter> split(
        ::CommandLineToArgvW(::GetCommandLineW(), &count));
    std::vector<std::string> arguments;
    // A failed split gives an empty list, without even the program's name.
    for (int i = 0; split && i < count; ++i) {
        arguments.push_back(Utf8Of(split.get()[i]));
    }
    return arguments;
}

}  // namespace command_line
