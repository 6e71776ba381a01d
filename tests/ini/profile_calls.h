#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_profile.h"

// The program's own calls of the profile functions, on files the tests make.
namespace ini_testing {

inline constexpr const char* kDefault = "Language not found";
inline const std::string kEnglishFile = "; game\r\n[OV3_INIT]\r\nLanguage=English\r\nSound=1\r\n";

// The path as the profile functions take it: UTF-8.
inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The language as the status line reads it, through a buffer of size bytes.
inline std::string Read(const std::filesystem::path& path, std::size_t size = 255) {
    std::vector<char> buffer(size, ' ');
    const std::uint32_t count =
        ini::GetPrivateProfileStringA("OV3_INIT", "Language", kDefault, buffer, Utf8(path));
    if (size > 0) {
        EXPECT_EQ(buffer[count], '\0');
    }
    return std::string(buffer.data(), count);
}

inline std::int32_t Write(const std::filesystem::path& path, std::string_view value) {
    return ini::WritePrivateProfileStringA("OV3_INIT", "Language", value, Utf8(path));
}

}  // namespace ini_testing
