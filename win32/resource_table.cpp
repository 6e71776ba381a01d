/*
 * Finds a resource by scanning a table in order. Type and name are each compared by SameId, which
 * first turns "#" texts into numbers on both sides. The result views the entry's data without
 * copying it.
 */
#include "win32/resource_table.h"

#include <algorithm>

#include "text/ascii_case.h"

namespace win32 {
namespace {

// "#10" is the number 10, as the Windows lookup reads a text starting with '#'.
ResourceId Normalized(const ResourceId& id) {
    const auto* text = std::get_if<std::string_view>(&id);
    // A lone "#" and anything with more than nine digits stay texts.
    if (text == nullptr || text->size() < 2 || text->size() > 10 || text->front() != '#') {
        return id;
    }
    int number = 0;
    for (const char c : text->substr(1)) {
        if (c < '0' || c > '9') {
            return id;
        }
        // For "#24", number goes from 0 to 2 to 24.
        number = number * 10 + (c - '0');  // at most 9 digits: no overflow
    }
    return number;
}

bool SameId(const ResourceId& storedId, const ResourceId& askedId) {
    const ResourceId stored = Normalized(storedId);
    const ResourceId asked = Normalized(askedId);
    // After normalising, differing alternatives mean a text against a number, which never match.
    // The check also keeps the std::get calls below from throwing.
    if (stored.index() != asked.index()) {
        return false;
    }
    if (const auto* text = std::get_if<std::string_view>(&stored)) {
        return text::EqualIgnoringAsciiCase(*text, std::get<std::string_view>(asked));
    }
    return std::get<int>(stored) == std::get<int>(asked);
}

}  // namespace

std::optional<std::span<const std::uint8_t>> FindResourceIn(std::span<const ResourceEntry> table,
                                                            const ResourceId& type,
                                                            const ResourceId& name) {
    // The first match wins, and language plays no part, so order decides between entries that
    // differ only in language.
    for (const ResourceEntry& entry : table) {
        if (SameId(entry.type, type) && SameId(entry.name, name)) {
            return entry.data;
        }
    }
    return std::nullopt;
}

}  // namespace win32
