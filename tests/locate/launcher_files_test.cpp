// What the launchers' own files say: Lutris's YAML game files and Heroic's JSON game settings.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "locate/heroic_config_linux.h"
#include "locate/lutris_game_linux.h"
#include "locate/search_limits.h"

namespace {

// count copies of item, joined by commas, between open and close.
std::string Repeated(const char* open, const std::string& item, std::size_t count,
                     const char* close) {
    // Three times "a" between "[" and "]" gives "[a,a,a]", and a count of 0 gives "[]". With a
    // one-letter item the text is about twice as long as the count, which the test of large files
    // relies on for its size.
    std::string text = open;
    for (std::size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : ",") + item;
    }
    return text + close;
}

// Only prefix and exe directly under the top-level game: count, and only as non-empty text.
// Whatever else the file holds, broken YAML included, gives an empty result rather than an error.
// The budget cases go just past their limit: the outer mapping and kMaxParsedDepth lists are one
// level too many, and the slash and kMaxParsedText letters one byte too many.
TEST(LutrisGame, PrefixAndProgram) {
    const struct {
        const char* name;
        std::string yaml;
        // Each is expected on its own: a file may give a program and no prefix, and nullopt stands
        // for a value that is missing, empty or not text.
        std::optional<std::string> prefix, exe;
    } cases[] = {
        {"both", "game:\n  exe: /g/Ostrevane/bin/Ostrevane.exe\n  prefix: /g/pfx\n", "/g/pfx",
         "/g/Ostrevane/bin/Ostrevane.exe"},
        {"flow style, quoted", "game: {prefix: '/g/a b', exe: \"/g/x.exe\"}\n", "/g/a b",
         "/g/x.exe"},
        {"program only", "game:\n  exe: /x.exe\nwine:\n  version: lutris-7\n", std::nullopt,
         "/x.exe"},
        {"prefix not at game:", "prefix: /p\nsystem:\n  prefix: /q\n", std::nullopt, std::nullopt},
        {"values that are not text", "game:\n  prefix: [a, b]\n  exe: {x: 1}\n", std::nullopt,
         std::nullopt},
        {"empty values", "game:\n  prefix:\n  exe: ''\n", std::nullopt, std::nullopt},
        {"game: is text", "game: ostrevane\n", std::nullopt, std::nullopt},
        {"not YAML", "game: [prefix: {\n", std::nullopt, std::nullopt},
        {"a list at the top", "- game\n", std::nullopt, std::nullopt},
        {"empty", "", std::nullopt, std::nullopt},
        {"deep nesting", std::string(100000, '['), std::nullopt, std::nullopt},
        {"a key given twice: the first counts", "game:\n  prefix: /a\n  prefix: /b\n", "/a",
         std::nullopt},
        {"game: given twice: the first counts", "game: x\ngame:\n  prefix: /p\n", std::nullopt,
         std::nullopt},
        {"a second document is not read", "other: 1\n---\ngame:\n  prefix: /p\n", std::nullopt,
         std::nullopt},
        // Past a budget the file is passed over, even where what it says came first.
        {"more events than the budget",
         "game:\n  prefix: /p\nx: " + Repeated("[", "a", locate::kMaxParsedValues, "]"),
         std::nullopt, std::nullopt},
        {"nested deeper than the budget",
         "game:\n  prefix: /p\nx: " + std::string(locate::kMaxParsedDepth, '[') +
             std::string(locate::kMaxParsedDepth, ']'),
         std::nullopt, std::nullopt},
        {"a text longer than the budget",
         "game:\n  prefix: /p\n  exe: /" + std::string(locate::kMaxParsedText, 'x') + "\n",
         std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        std::istringstream yaml(c.yaml);
        const locate::LutrisGame game = locate::ReadLutrisGame(yaml);
        EXPECT_EQ(game.prefix, c.prefix) << c.name;
        EXPECT_EQ(game.exe, c.exe) << c.name;
    }
}

// In the case on order the file gives z, a and then the top-level prefix, while the result is top,
// a, z, so the order does not depend on the file's. The case on punctuation puts as many commas as
// the value budget, an escaped quote and open brackets inside one string: none of them may count
// as a value or a level, or the prefix would be lost.
TEST(HeroicConfig, WinePrefixes) {
    const struct {
        const char* name;
        std::string json;
        // Empty for a file that is broken or past a budget, even where a good prefix came first: a
        // file is taken whole or not at all.
        std::vector<std::string> prefixes;
    } cases[] = {
        {"one game",
         R"({"abc": {"winePrefix": "/h/Prefixes/default/Game", "wineVersion": {}}, "version": "v0"})",
         {"/h/Prefixes/default/Game"}},
        {"top level first, then games by name",
         R"({"z": {"winePrefix": "/z"}, "a": {"winePrefix": "/a"}, "winePrefix": "/top"})",
         {"/top", "/a", "/z"}},
        {"not text or empty", R"({"a": {"winePrefix": 3}, "b": {"winePrefix": ""}})", {}},
        {"an array", R"([{"winePrefix": "/x"}])", {}},
        {"cut short", R"({"a": {"winePrefix": "/x")", {}},
        {"empty", "", {}},
        {"punctuation inside strings is text",
         R"({"winePrefix": "/x", "a": ")" + std::string(locate::kMaxParsedValues, ',') +
             R"(\",[{"})",
         {"/x"}},
        // Past a budget the file is not parsed.
        {"more values than the budget",
         R"({"winePrefix": "/x", "a": )" + Repeated("[", "0", locate::kMaxParsedValues, "]}"),
         {}},
        {"nested deeper than the budget",
         R"({"winePrefix": "/x", "a": )" + std::string(locate::kMaxParsedDepth, '[') +
             std::string(locate::kMaxParsedDepth, ']') + "}",
         {}},
        {"a string longer than the budget",
         R"({"winePrefix": "/x", "a": ")" + std::string(locate::kMaxParsedText + 1, 'x') + "\"}",
         {}},
    };
    for (const auto& c : cases) {
        std::istringstream json(c.json);
        EXPECT_EQ(locate::HeroicWinePrefixes(json), c.prefixes) << c.name;
    }
}

// A reader that gives up past its budget has read little of a file of 4 MB beyond that point.
TEST(LauncherFiles, ReadersStopReadingWhereTheyGiveUp) {
    const std::size_t size = locate::kLauncherFileCap;
    const struct {
        // Both texts are slightly over 4 MiB and go past a budget early, one by its number of
        // values, the other by the length of a single string.
        const char* name;
        std::string text;
        std::function<void(std::istream&)> read;
    } cases[] = {
        {"Lutris, a long flow list", "game:\n  prefix: /p\nx: " + Repeated("[", "a", size / 2, "]"),
         [](std::istream& in) { locate::ReadLutrisGame(in); }},
        {"Heroic, a long string", R"({"winePrefix": "/)" + std::string(size, 'a') + R"("})",
         [](std::istream& in) { locate::HeroicWinePrefixes(in); }},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        c.read(in);
        // A reader may leave the stream at its end or failed, and tellg would then give -1, which
        // as a size_t is larger than any limit. Clearing the state first makes it give the real
        // position.
        in.clear();
        // A sixteenth of 4 MiB is 256 KiB, which leaves room for a reader that takes its input in
        // blocks but not for one that reads on to the end.
        EXPECT_LT(static_cast<std::size_t>(in.tellg()), size / 16) << c.name;
    }
}

}  // namespace
