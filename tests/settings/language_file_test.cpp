// What a read of the language gives: the value as UTF-8, cut to 254 bytes without splitting a
// character, or nothing where the status line says it was not found.
#include "settings/language_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

TEST(ReadLanguage, TheValueCutOrNothing) {
    const std::string k253(253, 'b');
    const struct {
        const char* name;
        std::optional<std::string> file;
        std::optional<std::string> read;
    } cases[] = {
        {"a value", "[OV3_INIT]\r\nLanguage=German\r\n", "German"},
        {"no file", std::nullopt, std::nullopt},
        {"no key", "[OV3_INIT]\r\nSound=1\r\n", std::nullopt},
        {"an empty value", "[OV3_INIT]\r\nLanguage=\r\n", ""},
        {"the not-found text", "[OV3_INIT]\r\nLanguage=Language not found\r\n", std::nullopt},
        {"300 characters", "[OV3_INIT]\r\nLanguage=" + std::string(300, 'a') + "\r\n",
         std::string(254, 'a')},
        // A cut never splits a UTF-8 character; 8-bit text cuts anywhere, then reads as UTF-8.
        {"cut before a UTF-8 character", "[OV3_INIT]\r\nLanguage=" + k253 + "\xC3\xA9!\r\n", k253},
        {"cut after a UTF-8 character",
         "[OV3_INIT]\r\nLanguage=" + k253.substr(1) + "\xC3\xA9!\r\n", k253.substr(1) + "\xC3\xA9"},
        {"cut inside Windows-1252 text", "[OV3_INIT]\r\nLanguage=" + k253 + "\xE9\xE9\r\n",
         k253 + "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        const testing_support::TempDir folder;
        if (c.file) {
            folder.Write("bin/OV3Init.ini", *c.file);
        }
        const std::u8string bin = (folder.Path() / "bin").u8string();
        EXPECT_EQ(settings::ReadLanguage(std::string(bin.begin(), bin.end())), c.read) << c.name;
    }
}

}  // namespace
