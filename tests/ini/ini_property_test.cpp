// Randomized files and values: a write never disturbs anything outside the value's place, and a
// read finds what was written. The seed is fixed so that a failure repeats.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "tests/ini/ini_test_text.h"
#include "tests/support/ini_write_check.h"

namespace {

using Rng = std::mt19937;

// Pieces that make the engine take its different roads: names, quotes, blanks, line ends.
constexpr std::array<std::string_view, 24> kPieces = {
    "[", "]", "OV3_INIT", "ov3_Init", "Language", "LANGUAGE", "Other", "OTHER",
    "=", " ", "\t",       "\r",       "\n",       "\r\n",     "\"",    "'",
    ";", "#", "x",        "\xE9",     "\xC3\xA9", "\xFF",     "\xFE",  std::string_view("\0", 1)};

// None of these holds a line break or a NUL, but Compose can still add one as a random byte, which
// RandomValue then removes.
constexpr std::array<std::string_view, 12> kValuePieces = {
    "German", " ", "\t", "\"", "'", "=", "[", "]", ";", "\xE9", "\xC3\xA9", "\xEF\xBB\xBF"};

// Each name comes in two spellings that differ only by case, so duplicate sections and keys under
// another spelling turn up often.
constexpr std::array<std::string_view, 6> kNames = {"OV3_INIT", "ov3_init", "Language",
                                                    "LANGUAGE", "Other",    "OTHER"};
constexpr std::array<std::string_view, 4> kBlanks = {"", " ", "\t", " \t "};
constexpr std::array<std::string_view, 4> kBreaks = {"\r\n", "\n", "\r", "\r\n"};

// Gives a number from 0 to count - 1. The count must be at least 1, because 0 - 1 would wrap round
// to the largest size.
std::size_t Pick(Rng& rng, std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng);
}

template <std::size_t N>
std::string_view Any(Rng& rng, const std::array<std::string_view, N>& choices) {
    return choices[Pick(rng, N)];
}

template <std::size_t N>
std::string Compose(Rng& rng, const std::array<std::string_view, N>& pieces, std::size_t most) {
    std::string text;
    // The + 1 makes most itself reachable, and a draw of 0 gives an empty text. The limit counts
    // pieces, not bytes.
    for (std::size_t n = Pick(rng, most + 1); n > 0; --n) {
        if (Pick(rng, 8) == 0) {
            text.push_back(static_cast<char>(Pick(rng, 256)));  // now and then any byte at all
        } else {
            text.append(Any(rng, pieces));
        }
    }
    return text;
}

// One line of a settings file: mostly headers and key lines, each with its variations.
std::string RandomLine(Rng& rng) {
    std::string line(Any(rng, kBlanks));
    // On average one line in four is a header, two are key lines and one is free text. kPieces
    // contains line ends, so a single call can yield several lines.
    switch (Pick(rng, 4)) {
        case 0:
            line += "[";
            line += Any(rng, kBlanks);
            line += Any(rng, kNames);
            line += Any(rng, kBlanks);
            line += Pick(rng, 6) == 0 ? "" : "]";
            line += Compose(rng, kPieces, 1);
            return line;
        case 1:
        case 2:
            line += Any(rng, kNames);
            line += Any(rng, kBlanks);
            if (Pick(rng, 6) != 0) {
                line += "=";
                line += Compose(rng, kPieces, 4);
            }
            return line;
        default:
            return line + Compose(rng, kPieces, 6);
    }
}

std::string RandomText(Rng& rng) {
    std::string text;
    for (std::size_t n = Pick(rng, 9); n > 0; --n) {
        text += RandomLine(rng);
        // Lines are always separated, but the last one goes without a break a third of the time.
        if (n > 1 || Pick(rng, 3) != 0) {
            // CRLF comes up 5 times in 6: two thirds directly, and half of the remaining third
            // because kBreaks lists it twice.
            text += Pick(rng, 3) == 0 ? Any(rng, kBreaks) : kBreaks[0];
        }
    }
    return text;
}

std::string RandomFile(Rng& rng) {
    const std::string text = RandomText(rng);
    switch (Pick(rng, 5)) {
        case 0:
            return "\xEF\xBB\xBF" + text;
        case 1:
        case 2: {
            std::string utf16 = ini_testing::Utf16(text, Pick(rng, 2) == 0);
            if (Pick(rng, 4) == 0) {
                utf16.push_back('\xD8');  // half a code unit at the end
            }
            if (Pick(rng, 4) == 0) {
                // The offset skips the 2-byte mark and lands on a unit boundary: 10 bytes hold 4
                // units after the mark, so it runs from 2 to 10. The length is passed because the
                // literal starts with a NUL. In little-endian order the bytes are the lone
                // surrogate D800, in big-endian order the letter 00D8.
                utf16.insert(2 + 2 * Pick(rng, (utf16.size() - 2) / 2 + 1), "\x00\xD8", 2);
            }
            return utf16;
        }
        default:
            return text;
    }
}

std::string RandomValue(Rng& rng) {
    std::string value = Compose(rng, kValuePieces, 6);
    // A line break inside the value would end its line in the file, so the value could not be read
    // back whole.
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    return value;
}

TEST(IniProperty, WriteChangesOnlyTheValueAndReadsItBack) {
    Rng rng(20130601);
    for (int round = 0; round < 5000; ++round) {
        // One generator runs through all rounds, so adding or reordering a draw in any helper
        // changes the files and values that follow.
        const std::string before = RandomFile(rng);
        const std::string value = RandomValue(rng);
        // WriteFault answers with an empty string when it finds nothing wrong; the assertion stops
        // at the first bad round and prints its input with unprintable bytes escaped.
        ASSERT_EQ(testing_support::WriteFault(before, value), "")
            << "round " << round << ", file " << testing::PrintToString(before) << ", value "
            << testing::PrintToString(value);
    }
}

}  // namespace
