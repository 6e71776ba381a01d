#include "ini/ini_profile.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "ini/ini_document.h"
#include "ini/ini_file.h"
#include "text/path_text.h"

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

std::optional<std::string> ReadKey(std::string_view section, std::string_view key,
                                   std::string_view filePath) {
    const auto path = text::PathFromUtf8(filePath);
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
    const auto path = text::PathFromUtf8(filePath);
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

std::optional<std::string> ReadProfileValue(std::string_view section, std::string_view key,
                                            std::string_view filePath) try {
    return ReadKey(section, key, filePath);
} catch (const std::bad_alloc&) {
    // Out of memory reads as a missing file.
    return std::nullopt;
}

std::optional<ini::WriteFailure> WriteProfileValue(std::string_view section, std::string_view key,
                                                   std::string_view value,
                                                   std::string_view filePath) {
    return Write(section, key, value, filePath, true);
}

std::optional<ini::WriteFailure> ReplaceProfileValue(std::string_view section, std::string_view key,
                                                     std::string_view value,
                                                     std::string_view filePath) {
    return Write(section, key, value, filePath, false);
}

}  // namespace ini
