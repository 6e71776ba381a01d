// Our reader of Steam's KeyValues text: the library paths it finds, and the texts it refuses.
#include "locate/vdf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

// Each block sits inside the one before, and as many braces close as were opened: depth 2 gives
// "k" {"k" {}}. The text is thus balanced at each depth, and a refusal can only be due to the
// nesting.
std::string Nested(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += "\"k\" {";
    }
    return text + std::string(depth, '}');
}

TEST(VdfReader, LibraryFolderPaths) {
    const struct {
        const char* name;
        // A std::string and not a char pointer, because the last row holds a NUL. Its length, 31,
        // is given by hand and must be changed along with the text, or the string is cut short or
        // read past its end.
        std::string text;
        // Compared in order, as the paths stand in the text. An empty list is expected both for a
        // refused text and for a sound one that names no library, so these rows do not tell the
        // two apart.
        Paths paths;
    } cases[] = {
        {"current layout, two libraries",
         "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/u/.local/share/Steam\"\n"
         "\t\t\"apps\"\n\t\t{\n\t\t\t\"1\"\t\t\"2\"\n\t\t}\n\t}\n"
         "\t\"1\"\n\t{\n\t\t\"label\"\t\"path\"\n\t\t\"path\"\t\t\"/mnt/g/SteamLibrary\"\n\t}\n}\n",
         {"/home/u/.local/share/Steam", "/mnt/g/SteamLibrary"}},
        {"older layout: numbered values, other keys ignored",
         "\"LibraryFolders\" { \"TimeNextStatsReport\" \"17\" \"ContentStatsID\" \"-1\" "
         "\"1\" \"/mnt/a\" \"2\" \"/mnt/b\" }",
         {"/mnt/a", "/mnt/b"}},
        {"escapes",
         R"("libraryfolders" { "0" { "path" "D:\\Steam \"x\"\q" } })",
         {"D:\\Steam \"x\"\\q"}},
        {"comments, conditions and bare tokens",
         "// written by Steam\nlibraryfolders // the list\n{\n 0 { path /mnt/c [$LINUX] }\n"
         " \"1\" \"/mnt/d\" [$WIN32]\n}",
         {"/mnt/c", "/mnt/d"}},
        {"key case does not matter", "\"LIBRARYFOLDERS\" { \"0\" { \"Path\" \"/x\" } }", {"/x"}},
        {"a library without a path", "\"libraryfolders\" { \"0\" { \"label\" \"x\" } }", {}},
        {"no libraryfolders block", "\"libraryfolders\" \"/x\" \"other\" { \"0\" \"/y\" }", {}},
        {"empty text", "", {}},
        {"unclosed quote", "\"libraryfolders\" { \"0\" \"/x", {}},
        {"unclosed block", "\"libraryfolders\" { \"0\" \"/x\"", {}},
        {"a brace too many", "\"libraryfolders\" { \"0\" \"/x\" } }", {}},
        {"a key without a value", "\"libraryfolders\" { \"0\" \"/x\" \"1\" }", {}},
        {"a block without a key", "{ \"0\" \"/x\" }", {}},
        {"a NUL in the text",
         std::string("\"libraryfolders\" { \"0\" \"/a\0b\" }", 31),
         {std::string("/a\0b", 4)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(locate::vdf::LibraryFolderPaths(c.text), c.paths) << c.name;
    }
}

// Bare tokens at the top level, one node a pair, so count is also the number of nodes.
std::string Pairs(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += "a 1 ";
    }
    return text;
}

TEST(VdfReader, NestingAndSizeAreCapped) {
    EXPECT_TRUE(locate::vdf::Parse(Nested(locate::vdf::kMaxDepth)));
    // One level past the cap is refused while the cap itself is accepted, so the bound is
    // inclusive; the node counts below are checked in the same way.
    EXPECT_FALSE(locate::vdf::Parse(Nested(locate::vdf::kMaxDepth + 1)));
    // Far deeper than any stack would take if it were followed.
    EXPECT_FALSE(locate::vdf::Parse(Nested(1'000'000)));
    EXPECT_TRUE(locate::vdf::Parse(Pairs(locate::vdf::kMaxNodes)));
    EXPECT_FALSE(locate::vdf::Parse(Pairs(locate::vdf::kMaxNodes + 1)));
}

TEST(VdfReader, TreeKeepsPairsAndBlocksInOrder) {
    const auto nodes = locate::vdf::Parse("a 1 b { c 2 } d \"\"");
    ASSERT_TRUE(nodes);
    // Three nodes at the top, a, b and d; the pair c 2 is counted among the children of b.
    ASSERT_EQ(nodes->size(), 3u);
    EXPECT_EQ((*nodes)[0].key, "a");
    EXPECT_EQ((*nodes)[0].value, "1");
    EXPECT_TRUE((*nodes)[1].block);
    ASSERT_EQ((*nodes)[1].children.size(), 1u);
    EXPECT_EQ((*nodes)[1].children[0].value, "2");
    EXPECT_EQ((*nodes)[2].key, "d");
    EXPECT_EQ((*nodes)[2].value, "");
    // An empty value is still a pair, so the block flag, not an empty value, tells a block from a
    // pair.
    EXPECT_FALSE((*nodes)[2].block);
}

}  // namespace
