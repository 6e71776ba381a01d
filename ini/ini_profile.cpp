#include "ini/ini_profile.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "text/ansi_text.h"

namespace ini {

namespace {

bool HoldsAny(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

constexpr std::string_view kLineBreakOrNul{"\r\n\0", 3};

// A name the file can hold on a line of its own and find again: not empty, no line break or NUL,
// no blank at either end, and nothing that would end it early (']' in a section name, '=' in a
// key) or turn a key line into a header.
bool IsStorableName(std::string_view name, std::string_view stops) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !name.empty() && !HoldsAny(name, kLineBreakOrNul) && !HoldsAny(name, stops) &&
           !blank(name.front()) && !blank(name.back());
}

// How many bytes of value fit in limit without cutting a UTF-8 character in two; text that is not
// UTF-8 is 8-bit game text and cuts anywhere.
std::size_t FittingLength(std::string_view value, std::size_t limit) {
    if (value.size() <= limit) {
        return value.size();
    }
    std::size_t length = limit;
    if (text::IsUtf8(value)) {
        while (length > 0 && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    return length;
}

// The text without the blanks and tabs at its end, as the read gives values.
std::string_view TrimEnd(std::string_view text) {
    const std::size_t end = text.find_last_not_of(" \t");
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The path that UTF-8 text names, on every system (a path made from a plain string would take
// the ANSI code page on Windows); nothing when the system cannot name a file so (text that is
// not UTF-8, on Windows).
std::optional<std::filesystem::path> PathFromUtf8(std::string_view utf8) try {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
} catch (const std::filesystem::filesystem_error&) {
    return std::nullopt;
}

std::optional<std::string> ReadKey(std::string_view section, std::string_view key,
                                   std::string_view filePath) {
    const auto path = PathFromUtf8(filePath);
    if (HoldsAny(filePath, std::string_view("\0", 1)) || !path) {
        return std::nullopt;
    }
    const auto bytes = ini::ReadSettingsFile(*path);
    if (!bytes) {
        return std::nullopt;
    }
    return ini::ReadIniValue(*bytes, section, key);
}

// Sets the key; where create is false, only in a file that holds it, as the file is at the
// moment of the write.
std::optional<ini::WriteFailure> Write(std::string_view section, std::string_view key,
                                       std::string_view value, std::string_view filePath,
                                       bool create) try {
    const auto path = PathFromUtf8(filePath);
    if (HoldsAny(value, kLineBreakOrNul) || !IsStorableName(section, "]") ||
        !IsStorableName(key, "=") || key.front() == '[' || filePath.empty() ||
        HoldsAny(filePath, std::string_view("\0", 1)) || !path) {
        return ini::Failure(ini::WriteError::kUnstorable);
    }
    const auto edit = [&](std::optional<std::string_view> content) -> ini::EditResult {
        if (!create && (!content || !ini::ReadIniValue(*content, section, key))) {
            return ini::Failure(ini::WriteError::kNoKey);
        }
        return ini::WriteIniValue(content.value_or(""), section, key, value);
    };
    return ini::RewriteSettingsFile(*path, edit);
} catch (const std::bad_alloc&) {
    return ini::Failure(ini::WriteError::kNoMemory);
}

}  // namespace

std::uint32_t GetPrivateProfileStringA(std::string_view section, std::string_view key,
                                       std::string_view defaultValue, std::span<char> buffer,
                                       std::string_view filePath) {
    if (buffer.empty()) {
        return 0;
    }
    std::optional<std::string> found;
    try {
        found = ReadKey(section, key, filePath);
    } catch (const std::bad_alloc&) {
        // Out of memory reads as a missing file: the default below needs no allocation.
    }
    const std::string_view value = found ? std::string_view(*found) : TrimEnd(defaultValue);
    const std::size_t count = FittingLength(value, buffer.size() - 1);
    std::copy_n(value.begin(), count, buffer.begin());
    buffer[count] = '\0';
    return static_cast<std::uint32_t>(count);
}

std::int32_t WritePrivateProfileStringA(std::string_view section, std::string_view key,
                                        std::string_view value, std::string_view filePath) {
    return WriteProfileString(section, key, value, filePath) ? 0 : 1;
}

std::optional<ini::WriteFailure> WriteProfileString(std::string_view section, std::string_view key,
                                                    std::string_view value,
                                                    std::string_view filePath) {
    return Write(section, key, value, filePath, true);
}

std::optional<ini::WriteFailure> ReplaceProfileString(std::string_view section,
                                                      std::string_view key, std::string_view value,
                                                      std::string_view filePath) {
    return Write(section, key, value, filePath, false);
}

}  // namespace ini
