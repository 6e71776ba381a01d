#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Paths as the program's texts hold them: on Linux the path's bytes, whatever they are; on
// Windows UTF-8. A path made from a plain string, or read as one, would take the ANSI code page
// on Windows instead.
namespace text {

// The path a text names; nothing when the system cannot name a file so (text that is not UTF-8,
// on Windows).
std::optional<std::filesystem::path> PathFromUtf8(std::string_view text);

// The text of a path.
std::string PathText(const std::filesystem::path& path);

}  // namespace text
