// What --game picks from the list: by number, origin or Steam app id, and when it picks several.
#include "app/game_selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game_selector::Candidate;

// 1 wine, 2 proton (app 123), 3 proton (app 2), 4 steam.
const std::vector<Candidate> kList = {
    {"wine", std::nullopt}, {"proton", "123"}, {"proton", "2"}, {"steam", std::nullopt}};

TEST(GameSelector, Matches) {
    const struct {
        const char* selector;
        std::vector<std::size_t> matches;
    } cases[] = {
        {"1", {0}},
        {"4", {3}},
        {"wine", {0}},
        {"WiNe", {0}},
        {"123", {1}},
        {"proton", {1, 2}},  // two of one origin: ambiguous
        {"2", {1, 2}},       // the second install, and the app 2 of the third
        {"0", {}},
        {"5", {}},
        {"-1", {}},
        {"+1", {}},
        {" 1", {}},
        {"1x", {}},
        {"99999999999999999999999", {}},  // past any number: no match, no overflow
        {"lutris", {}},
        {"", {}},
        {"win", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game_selector::Matches(c.selector, kList), c.matches) << '"' << c.selector << '"';
    }
}

TEST(GameSelector, NothingInAnEmptyList) {
    EXPECT_TRUE(game_selector::Matches("1", {}).empty());
}

}  // namespace
