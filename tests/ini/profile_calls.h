#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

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

// The key as the status line reads it: its value, or the default when nothing is found.
inline std::string Read(const std::filesystem::path& path) {
    return ini::ReadProfileValue("OV3_INIT", "Language", Utf8(path)).value_or(kDefault);
}

// Whether the write went through.
inline bool Write(const std::filesystem::path& path, std::string_view value) {
    return !ini::WriteProfileValue("OV3_INIT", "Language", value, Utf8(path));
}

}  // namespace ini_testing
