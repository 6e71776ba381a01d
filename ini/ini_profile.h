#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ini/write_failure.h"

// One key of an INI file, read and written as the profile functions of Windows do it, through
// the settings-file engine: a write changes the value's bytes and nothing else. Paths and texts
// are UTF-8 (the file's own bytes for values of 8-bit files). The path is found without regard
// to the case of its missing components, as on Windows.
namespace ini {

// The key's value; values of UTF-16 files come out as UTF-8. Nothing when the file, the section
// or the key is missing, or the file cannot be read or is larger than the size limit.
std::optional<std::string> ReadProfileValue(std::string_view section, std::string_view key,
                                            std::string_view filePath);

// Sets the key in the section of the file to value, leaving every other byte as it was; creates
// the file (not its folder) when it is missing. Nothing when the file was written; otherwise why
// not, the file unchanged: a value with a line break or a NUL, a read-only file, a missing
// folder, any failure on the way.
std::optional<ini::WriteFailure> WriteProfileValue(std::string_view section, std::string_view key,
                                                   std::string_view value,
                                                   std::string_view filePath);

// The same write into a file that holds the key when it is written: a missing file, or one
// without the key, is left as it is (WriteError::kNoKey), never made.
std::optional<ini::WriteFailure> ReplaceProfileValue(std::string_view section, std::string_view key,
                                                     std::string_view value,
                                                     std::string_view filePath);

}  // namespace ini
