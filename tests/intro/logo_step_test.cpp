// The logo step on a frame: when it loads, where it draws, and what it leaves of the stars.
#include "intro/logo_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intro/starfield.h"
#include "resources/resource_index.h"
#include "tests/support/fake_host.h"
#include "tests/support/test_image.h"
#include "win32/random.h"

namespace {

using intro::LogoState;
using intro::LogoStep;

using testing_support::PixelRect;
using testing_support::TestImage;
using testing_support::TestPicture;

// The logo's own pixels, read by the platform's PNG decoder.
TestImage Logo() {
    const auto png = resources::FindOwnResource("PNG", "PNG");
    return png ? testing_support::ReadPng(*png).value_or(TestImage{}) : TestImage{};
}

bool Opaque(std::uint32_t argb) {
    return (argb >> 24) == 0xFFu;
}

// Where the logo stands in Picture1's 318 x 95 image, centred by its outer size, 320 x 97.
constexpr PixelRect kLogoArea{46, 17, 227, 62};
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

class LogoStepTest : public ::testing::Test {
protected:
    // One frame whose draws are this opacity and this reload draw.
    void Frame(float alpha, float reloadDraw) {
        win32::FeedDrawsForTest({alpha, reloadDraw});
        LogoStep(host_, state_);
    }

    testing_support::FakeStarfieldHost host_;
    LogoState state_;
};

struct FrameCase {
    const char* label;
    float alpha;
};

class LogoFrameTest : public LogoStepTest, public ::testing::WithParamInterface<FrameCase> {};

// After the star pass, the letters are white over whatever the stars left, and every other pixel,
// the logo's transparent ground included, is as the star pass left it.
TEST_P(LogoFrameTest, LettersWhiteOverTheStarsWhichShowThroughTheGround) {
    intro::SetUpStars(host_.Picture1ScaleSize());
    for (int pass = 0; pass < 20; ++pass) {
        intro::StarPass(host_.image.hDC());
    }
    const std::vector<std::uint32_t> stars = host_.image.Pixels();

    Frame(GetParam().alpha, 0.25f);

    const TestImage logo = Logo();
    ASSERT_EQ(logo.width, kLogoArea.width);
    ASSERT_EQ(logo.height, kLogoArea.height);
    const int width = host_.image.Width();
    int starsShowingThrough = 0;
    for (int y = 0; y < host_.image.Height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inLogo = kLogoArea.Contains(x, y);
            const bool letter = inLogo && logo.Pixel(x - kLogoArea.x, y - kLogoArea.y) >> 24 != 0;
            const std::uint32_t star = stars[static_cast<std::size_t>(y * width + x)];
            const std::uint32_t expected = letter ? kWhite : star;
            ASSERT_EQ(host_.image.Pixel(x, y), expected) << x << "," << y;
            starsShowingThrough += !letter && inLogo && expected != kBlack;
        }
    }
    EXPECT_GT(starsShowingThrough, 0);
    EXPECT_EQ(state_.LogoAlpha, GetParam().alpha);
    EXPECT_EQ(state_.LogoAngle, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(AnyOpacity, LogoFrameTest,
                         ::testing::Values(FrameCase{"zero", 0.0f}, FrameCase{"some", 0.37f},
                                           FrameCase{"almost_one", 0.9999f}),
                         [](const auto& p) { return std::string(p.param.label); });

struct ReloadCase {
    const char* label;
    float draw;
    bool reloads;
};

class ReloadTest : public LogoStepTest, public ::testing::WithParamInterface<ReloadCase> {};

// The first frame: a reload draw rounding to 0 loads and draws the logo; otherwise the image
// object exists but holds nothing, and nothing is drawn.
TEST_P(ReloadTest, FirstFrameDrawsOnlyWhenItLoads) {
    Frame(0.5f, GetParam().draw);
    ASSERT_TRUE(state_.LogoImage.has_value());
    EXPECT_EQ(state_.LogoImage->Handle() != nullptr, GetParam().reloads);
    const bool drawn = host_.image.Pixel(kLogoArea.x + 113, kLogoArea.y + 30) != kBlack ||
                       host_.image.Pixel(kLogoArea.x + 20, kLogoArea.y + 30) != kBlack;
    EXPECT_EQ(drawn, GetParam().reloads);
}

INSTANTIATE_TEST_SUITE_P(Draws, ReloadTest,
                         ::testing::Values(ReloadCase{"zero", 0.0f, true},
                                           ReloadCase{"half_rounds_down", 0.5f, true},
                                           ReloadCase{"above_half", 0.5000001f, false},
                                           ReloadCase{"near_one", 0.99f, false}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(LogoStepTest, LoadedLogoIsDrawnOnFramesThatDoNotReload) {
    Frame(0.5f, 0.1f);
    const imaging::DecodedImage* loaded = state_.LogoImage->Handle();
    host_.image = TestPicture(318, 95);
    Frame(0.5f, 0.9f);
    EXPECT_EQ(state_.LogoImage->Handle(), loaded);
    const TestImage logo = Logo();
    ASSERT_GT(logo.width, 0);
    int white = 0;
    for (int y = 0; y < logo.height; ++y) {
        for (int x = 0; x < logo.width; ++x) {
            white += host_.image.Pixel(kLogoArea.x + x, kLogoArea.y + y) == kWhite;
            white -= Opaque(logo.Pixel(x, y));
        }
    }
    EXPECT_EQ(white, 0);
}

struct CentreCase {
    int outer;
    int centre;
};

class LogoCentreTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(LogoCentreTest, HalfTheOuterSizeRoundedToEven) {
    EXPECT_EQ(intro::LogoCentre(GetParam().outer), GetParam().centre);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LogoCentreTest,
                         ::testing::Values(CentreCase{320, 160}, CentreCase{97, 48},
                                           CentreCase{99, 50}, CentreCase{95, 48}, CentreCase{1, 0},
                                           CentreCase{3, 2}));

TEST_F(LogoStepTest, CentreComesFromTheOuterSize) {
    // Outer size 322 x 99, centre (161, 50): left edge 47.5 rounds to 48, top 50 - 31 = 19.
    host_.image = TestPicture(320, 97);
    Frame(0.5f, 0.1f);
    const TestImage logo = Logo();
    ASSERT_GT(logo.width, 0);
    int mismatches = 0;
    for (int y = 0; y < logo.height; ++y) {
        for (int x = 0; x < logo.width; ++x) {
            const bool white = host_.image.Pixel(48 + x, 19 + y) == kWhite;
            mismatches += white != Opaque(logo.Pixel(x, y));
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
