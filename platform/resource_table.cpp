/*
 * Finds a resource's bytes by scanning a table in order; the first entry whose type and name both
 * match wins. FindResource applies the scan to the table that ModuleResources returns.
 */
#include "platform/resource_table.h"

#include <algorithm>

namespace platform {
namespace {

// Only A to Z are folded; other bytes, such as those of accented letters, must match exactly.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool SameId(const ResourceId& stored, const ResourceId& asked) {
    // The number 1 and the text "1" are different ids. Past this test both sides hold the same
    // kind, so std::get cannot throw.
    if (stored.index() != asked.index()) {
        return false;
    }
    if (const auto* text = std::get_if<std::string_view>(&stored)) {
        return SameText(*text, std::get<std::string_view>(asked));
    }
    return std::get<int>(stored) == std::get<int>(asked);
}

}  // namespace

std::optional<std::span<const std::uint8_t>> FindResourceIn(std::span<const ResourceEntry> table,
                                                            const ResourceId& type,
                                                            const ResourceId& name) {
    for (const ResourceEntry& entry : table) {
        if (SameId(entry.type, type) && SameId(entry.name, name)) {
            return entry.data;
        }
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> FindResource(const ResourceId& type,
                                                          const ResourceId& name) {
    return FindResourceIn(ModuleResources(), type, name);
}

}  // namespace platform
