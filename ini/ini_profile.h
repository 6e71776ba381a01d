#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ini/write_failure.h"

// Stand-ins for the profile functions of the Windows API: read and write one key of an INI file.
// Paths and texts are UTF-8 (the file's own bytes for values of 8-bit files). The path is found
// without regard to the case of its missing components, as on Windows.
namespace ini {

// Copies the key's value (or defaultValue without its trailing blanks when the file, section or
// key is missing, or the file is larger than the size limit) into buffer, cut to buffer.size() - 1
// bytes (never inside a UTF-8 character) and followed by a zero; returns the number of bytes
// copied, not counting the zero. An empty buffer gets nothing. Values of UTF-16 files come out as
// UTF-8.
std::uint32_t GetPrivateProfileStringA(std::string_view section, std::string_view key,
                                       std::string_view defaultValue, std::span<char> buffer,
                                       std::string_view filePath);

// Sets the key in the section of the file to value, leaving every other byte as it was; creates
// the file (not its folder) when it is missing. Returns non-zero when the file was written, 0 when
// it was not (then the file is unchanged): a value with a line break or a NUL, a read-only file, a
// missing folder, any failure on the way.
std::int32_t WritePrivateProfileStringA(std::string_view section, std::string_view key,
                                        std::string_view value, std::string_view filePath);

// The same write, telling why it failed: nothing when the file was written.
std::optional<ini::WriteFailure> WriteProfileString(std::string_view section, std::string_view key,
                                                    std::string_view value,
                                                    std::string_view filePath);

// The same write into a file that holds the key when it is written: a missing file, or one
// without the key, is left as it is (WriteError::kNoKey), never made.
std::optional<ini::WriteFailure> ReplaceProfileString(std::string_view section,
                                                      std::string_view key, std::string_view value,
                                                      std::string_view filePath);

}  // namespace ini
