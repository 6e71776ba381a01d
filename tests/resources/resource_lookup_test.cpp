// The program's own resources: the lookup, and the logo and manifest it carries, on every
// system (logo_pixels_test.cpp looks at the logo's pixels through Qt).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "resources/resource_index.h"

namespace {

using resources::FindOwnResource;
using win32::ResourceId;

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores. Type and name can each be text or a number.
struct LookupCase {
    const char* label;
    ResourceId type;
    ResourceId name;
    bool found;
};

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, FindsByTextWithoutCaseAndByNumber) {
    const LookupCase& c = GetParam();
    EXPECT_EQ(FindOwnResource(c.type, c.name).has_value(), c.found);
}

using sv = std::string_view;
// A number and its plain digits are different keys: "10" finds nothing, while "#10" with "#1"
// reaches an entry stored by number. A lone "#" names no number, and a prefix such as "PN" is no
// match.
INSTANTIATE_TEST_SUITE_P(
    ModuleResources, LookupTest,
    ::testing::Values(LookupCase{"stored_case", sv("PNG"), sv("PNG"), true},
                      LookupCase{"lower_name", sv("PNG"), sv("png"), true},
                      LookupCase{"mixed_case", sv("pNg"), sv("Png"), true},
                      LookupCase{"missing_name", sv("PNG"), sv("logo"), false},
                      LookupCase{"missing_type", sv("GIF"), sv("PNG"), false},
                      LookupCase{"name_prefix", sv("PNG"), sv("PN"), false},
                      LookupCase{"tune_by_number", win32::kTypeRcData, 1, true},
                      LookupCase{"manifest_by_number", win32::kTypeManifest, 1, true},
                      LookupCase{"missing_id", win32::kTypeRcData, 2, false},
                      LookupCase{"number_for_text_type", 1, sv("PNG"), false},
                      LookupCase{"text_digits_not_a_number", sv("10"), sv("1"), false},
                      LookupCase{"hash_number_text", sv("#10"), sv("#1"), true},
                      LookupCase{"hash_without_digits", sv("#"), sv("#1"), false}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(LookupInTable, FirstMatchingEntryWins) {
    static constexpr std::array<std::uint8_t, 1> first{1};
    static constexpr std::array<std::uint8_t, 1> second{2};
    // The two keys differ only in case and share their third field, so only their position in the
    // table can decide between them.
    const std::array<win32::ResourceEntry, 2> table{{
        {sv("DATA"), sv("X"), 1036, first},
        {sv("data"), sv("x"), 1036, second},
    }};
    const auto found = win32::FindResourceIn(table, sv("Data"), sv("x"));
    ASSERT_TRUE(found.has_value());
    // Comparing addresses, not contents, shows that the result is a view of the table's own bytes
    // and not a copy.
    EXPECT_EQ(found->data(), first.data());
    EXPECT_FALSE(win32::FindResourceIn({}, sv("DATA"), sv("X")).has_value());
}

// The view copies nothing and needs no terminating zero, but holds only as long as the bytes do.
std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The PNG chunk types in file order.
std::vector<std::string> ChunkTypes(std::span<const std::uint8_t> png) {
    std::vector<std::string> types;
    // Chunks start after the 8-byte PNG signature. The condition guarantees that a length and a
    // type can be read, so a shorter tail ends the walk.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        // The length is big-endian. Each high byte is widened before its shift, since a byte of
        // 0x80 or more shifted by 24 would not fit an int.
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        types.emplace_back(AsText(png.subspan(at + 4, 4)));
        // Length, type and checksum take 4 bytes each around the data: IHDR with its 13 bytes
        // leads from offset 8 to 33.
        at += 12 + length;
    }
    return types;
}

TEST(LogoResource, IsAnRgbaPng) {
    const auto png = FindOwnResource(sv("PNG"), sv("PNG"));
    ASSERT_TRUE(png.has_value());
    const std::vector<std::string> chunks = ChunkTypes(*png);
    // Stops the test here if there are too few chunks, as the accesses below need a first, a
    // second and a last one.
    ASSERT_GE(chunks.size(), 4u);
    EXPECT_EQ(chunks.front(), "IHDR");
    EXPECT_EQ(chunks[1], "pHYs");
    EXPECT_EQ(chunks.back(), "IEND");
    // Bit depth 8, colour type 6 (RGBA), not interlaced.
    EXPECT_EQ((*png)[24], 8);
    // IHDR's data starts at byte 16, after the signature, length and type. Width and height fill 8
    // bytes, which puts the depth at 24, the colour type at 25 and the interlace method at 28.
    EXPECT_EQ((*png)[25], 6);
    EXPECT_EQ((*png)[28], 0);
}

TEST(ManifestResource, AsksForAdministratorInCrlfLinesWithoutFinalBreak) {
    const auto bytes = FindOwnResource(win32::kTypeManifest, 1);
    ASSERT_TRUE(bytes.has_value());
    const std::string_view text = AsText(*bytes);
    EXPECT_TRUE(text.starts_with(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                 "\r\n"));
    EXPECT_TRUE(text.ends_with("</assembly>"));
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        // A line feed at offset 0 must end the test, or the next line would read before the start
        // of the text.
        ASSERT_GT(at, 0u);
        EXPECT_EQ(text[at - 1], '\r') << "bare line feed at byte " << at;
    }
    const std::array<std::string_view, 6> parts{
        R"(<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">)",
        R"(<assemblyIdentity version="1.0.0.0" processorArchitecture="X86" name="project1" type="win32"/>)",
        R"(<description>Description of your application</description>)",
        R"(<trustInfo xmlns="urn:schemas-microsoft-com:asm.v2">)",
        R"(<requestedExecutionLevel level="requireAdministrator" uiAccess="false"/>)",
        "</trustInfo>"};
    // Each part must start after the one before it, which checks order as well as presence.
    // Starting from 0 works because the XML declaration comes before the first part.
    std::size_t previous = 0;
    for (const std::string_view part : parts) {
        const std::size_t at = text.find(part);
        ASSERT_NE(at, std::string_view::npos) << part;
        EXPECT_GT(at, previous) << part;
        previous = at;
    }
    EXPECT_EQ(text.find("dependency"), std::string_view::npos);
}

}  // namespace
