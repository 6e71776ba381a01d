// Lists of names written as a sentence, as the help and the messages give them.
#include "text/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(WordList, CommasAndAWordBeforeTheLast) {
    const struct {
        std::vector<std::string_view> words;
        std::string_view beforeLast;
        std::string list;
    } cases[] = {
        {{"wine", "steam", "proton"}, ", ", "wine, steam, proton"},
        {{"English", "German", "French"}, " or ", "English, German or French"},
        {{"Lutris", "Heroic"}, " and ", "Lutris and Heroic"},
        {{"Bottles"}, " and ", "Bottles"},
        {{}, " and ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::WordList(c.words, c.beforeLast), c.list);
    }
}

}  // namespace
