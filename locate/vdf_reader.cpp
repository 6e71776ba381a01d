/*
 * Turns KeyValues text into a tree of nodes and picks Steam's library paths out of it. The
 * tokenizer hands over one token at a time; the parse loop reads a key, then a value or an opening
 * brace, and keeps a stack of child lists, so nesting needs no recursion there. A fault anywhere
 * drops the whole tree, so no caller sees half a parse. ReadLibraryFolders also tells how the
 * parse ended, which Parse and LibraryFolderPaths leave out.
 */
#include "locate/vdf_reader.h"

#include <algorithm>
#include <cctype>

#include "text/ascii_case.h"

namespace locate::vdf {
namespace {

struct Token {
    enum Kind { Text, Open, Close, End, Bad } kind;
    std::string text;
};

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    Token Next() {
        for (;;) {
            SkipSpaceAndComments();
            if (pos_ == text_.size()) {
                return {Token::End, {}};
            }
            const char c = text_[pos_];
            if (c == '{' || c == '}') {
                ++pos_;
                return {c == '{' ? Token::Open : Token::Close, {}};
            }
            if (c == '"') {
                return Quoted();
            }
            // Holds at least one character, since spaces, braces and quotes were dealt with above,
            // so each turn of the loop moves forward. Quoted text returned earlier, so a quoted
            // "[x]" is kept as text.
            Token bare = Bare();
            // A platform condition such as [$WIN32] applies to the pair before it; all apply here.
            if (!(bare.text.starts_with('[') && bare.text.ends_with(']'))) {
                return bare;
            }
        }
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    void SkipSpaceAndComments() {
        while (pos_ < text_.size()) {
            if (IsSpace(text_[pos_])) {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "//") {
                const std::size_t end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else {
                return;
            }
        }
    }

    Token Quoted() {
        std::string out;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return {Token::Text, std::move(out)};
            }
            // Takes the character after the backslash along with it, so \" does not close the
            // text. "C:\\Games" gives C:\Games, and so does "C:\Games", as \G is no escape.
            if (c == '\\' && pos_ + 1 < text_.size()) {
                out += Unescaped(text_[++pos_]);
            } else {
                out += c;
            }
        }
        return {Token::Bad, {}};  // the quote never closes
    }

    static std::string Unescaped(char c) {
        switch (c) {
            case 'n':
                return "\n";
            case 't':
                return "\t";
            case '\\':
            case '"':
                return std::string(1, c);
            default:
                return std::string{'\\', c};  // not an escape: both characters stand
        }
    }

    // Slashes do not end a bare token: in a//b the // is part of the text, and a comment starts
    // only between tokens.
    Token Bare() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsSpace(text_[pos_]) && text_[pos_] != '{' &&
               text_[pos_] != '}' && text_[pos_] != '"') {
            ++pos_;
        }
        return {Token::Text, std::string(text_.substr(start, pos_ - start))};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The first block of that name, passing over a plain pair with the same key. The pointer leads
// into nodes and lasts only as long as they stay unchanged.
const Node* FindBlock(const std::vector<Node>& nodes, std::string_view key) {
    const auto found = std::ranges::find_if(nodes, [key](const Node& node) {
        return node.block && text::EqualIgnoringAsciiCase(node.key, key);
    });
    return found == nodes.end() ? nullptr : &*found;
}

bool IsNumber(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// The parse, and whether it failed for a bound rather than the text's form.
std::optional<std::vector<Node>> ParseCounted(std::string_view text, bool& overBound) {
    overBound = false;
    std::vector<Node> top;
    // The open blocks' child lists, innermost last. Only the innermost one grows, so the
    // pointers to the outer ones stay valid.
    std::vector<std::vector<Node>*> open{&top};
    Tokenizer tokens(text);
    std::size_t nodes = 0;
    for (;;) {
        Token key = tokens.Next();
        if (key.kind == Token::End) {
            // Ending inside an open block is malformed; an empty text is not, and gives an empty
            // list.
            return open.size() == 1 ? std::optional(std::move(top)) : std::nullopt;
        }
        if (key.kind == Token::Close && open.size() > 1) {
            open.pop_back();
            continue;
        }
        // A closing brace with no block open also ends up here, as does an opening brace without a
        // key.
        if (key.kind != Token::Text) {
            return std::nullopt;
        }
        // Counted before the value is read: the 65536th key is still taken, the next one ends the
        // parse.
        if (++nodes > kMaxNodes) {
            overBound = true;
            return std::nullopt;
        }
        Token value = tokens.Next();
        if (value.kind == Token::Text) {
            open.back()->push_back({std::move(key.text), std::move(value.text), {}, false});
        } else if (value.kind == Token::Open && open.size() <= kMaxDepth) {
            open.back()->push_back({std::move(key.text), {}, {}, true});
            // Taken after the push, which may move the list's nodes; the list then does not grow
            // until this block closes.
            open.push_back(&open.back()->back().children);
        } else if (value.kind == Token::Open) {
            // The stack counts the top level too: with 64 blocks open its size is 65, so a 65th
            // nested block is refused.
            overBound = true;
            return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
}

}  // namespace

std::optional<std::vector<Node>> Parse(std::string_view text) {
    bool overBound = false;
    return ParseCounted(text, overBound);
}

LibraryFolders ReadLibraryFolders(std::string_view text) {
    LibraryFolders listing;
    bool overBound = false;
    const std::optional<std::vector<Node>> nodes = ParseCounted(text, overBound);
    const Node* folders = nodes ? FindBlock(*nodes, "libraryfolders") : nullptr;
    if (folders == nullptr) {
        listing.outcome = overBound ? ParseOutcome::OverBound : ParseOutcome::Malformed;
        return listing;
    }
    std::vector<std::string>& paths = listing.paths;
    for (const Node& library : folders->children) {
        if (library.block) {
            for (const Node& field : library.children) {
                if (!field.block && text::EqualIgnoringAsciiCase(field.key, "path")) {
                    paths.push_back(field.value);
                    // Only the first path of a library counts; a block without one adds nothing.
                    break;
                }
            }
        } else if (IsNumber(library.key)) {
            // The older layout: "1" "/mnt/games" gives /mnt/games, while a pair whose key is not
            // all digits is skipped.
            paths.push_back(library.value);
        }
    }
    // The outcome stays Read even when the block listed no library, so empty paths alone do not
    // mean a failed parse.
    return listing;
}

std::vector<std::string> LibraryFolderPaths(std::string_view text) {
    return ReadLibraryFolders(text).paths;
}

}  // namespace locate::vdf
