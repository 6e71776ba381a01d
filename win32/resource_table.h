#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace win32 {

// A resource's type or name is either a text or a number, as in a Windows resource section.
using ResourceId = std::variant<std::string_view, int>;

// The resource types of raw data and of the application manifest, as Windows numbers them.
inline constexpr int kTypeRcData = 10;
inline constexpr int kTypeManifest = 24;

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    std::uint16_t language;
    std::span<const std::uint8_t> data;
};

// Looks a resource up in a table: texts match without regard to ASCII case, numbers exactly.
// A text never matches a number, except that "#" and decimal digits ("#24") stand for that
// number.
std::optional<std::span<const std::uint8_t>> FindResourceIn(std::span<const ResourceEntry> table,
                                                            const ResourceId& type,
                                                            const ResourceId& name);

}  // namespace win32
