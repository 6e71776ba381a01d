// Decoding image bytes that hold no image, on each platform's decoder: nothing comes of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/decoded_image.h"
#include "resources/resource_index.h"

namespace {

using imaging::DecodeImage;

struct JunkCase {
    const char* label;
    std::vector<std::uint8_t> bytes;
};

class JunkTest : public ::testing::TestWithParam<JunkCase> {};

TEST_P(JunkTest, GivesNoImage) {
    EXPECT_EQ(DecodeImage(GetParam().bytes), nullptr);
}

std::vector<std::uint8_t> PngSignatureThen(const std::string& rest) {
    const std::string bytes = "\x89PNG\r\n\x1a\n" + rest;
    return {bytes.begin(), bytes.end()};
}

// From the logo's bytes, made before any test runs (on Linux before any image plugin is loaded).
std::vector<std::uint8_t> TruncatedPng() {
    const auto logo = resources::FindOwnResource("PNG", "PNG");
    return {logo->begin(), logo->begin() + static_cast<std::ptrdiff_t>(logo->size() / 2)};
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, JunkTest,
    ::testing::Values(JunkCase{"empty", {}}, JunkCase{"text", {'n', 'o', ' ', 'i', 'm', 'g'}},
                      JunkCase{"png_signature_only", PngSignatureThen("")},
                      JunkCase{"png_signature_then_text", PngSignatureThen("not a chunk")},
                      JunkCase{"truncated_png", TruncatedPng()}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
