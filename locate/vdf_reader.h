#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locate/search_note.h"

// Steam's text KeyValues format ("VDF"): "key" "value" pairs and "key" { ... } blocks, quoted
// or bare tokens, \\ \" \n \t escapes in quoted text, // comments and [$PLATFORM] conditions
// (which are skipped, not evaluated). No Debian package reads it.
namespace locate::vdf {

// Blocks nested deeper than this make the text malformed: the tree is freed recursively.
inline constexpr std::size_t kMaxDepth = 64;

// More pairs and blocks than this make the text malformed too, so that the tree stays small
// whatever the file holds (Steam's own lists some thousand).
inline constexpr std::size_t kMaxNodes = 65536;

struct Node {
    std::string key;
    std::string value;           // a pair's value; empty for a block
    std::vector<Node> children;  // a block's pairs and blocks
    bool block = false;

    bool operator==(const Node&) const = default;
};

// The top-level pairs and blocks of text, or nothing when it is malformed: an unclosed quote or
// block, a brace out of place, a key without a value, nesting deeper than kMaxDepth, or more
// than kMaxNodes pairs and blocks.
std::optional<std::vector<Node>> Parse(std::string_view text);

// Steam's libraries as libraryfolders.vdf lists them, and how its parse ended: malformed also when
// the text has no "libraryfolders" block, over the bound past kMaxDepth or kMaxNodes.
struct LibraryFolders {
    std::vector<std::string> paths;
    ParseOutcome outcome = ParseOutcome::Read;
};
LibraryFolders ReadLibraryFolders(std::string_view text);

// Steam's libraries as libraryfolders.vdf lists them, in its order: the "path" of each library
// block, or, in the older layout, each value under a numbered key. Nothing when text is
// malformed or has no "libraryfolders" block.
std::vector<std::string> LibraryFolderPaths(std::string_view text);

}  // namespace locate::vdf
