// The logo step on a frame: when it loads, where it draws, and what it leaves of the stars.
#include "intro/logo_step.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "intro/starfield.h"
#include "resources/resource_index.h"
#include "tests/support/fake_host.h"
#include "win32/device_context_linux.h"
#include "win32/random.h"

namespace {

using intro::LogoState;
using intro::LogoStep;

QImage Logo() {
    const auto png = resources::FindOwnResource("PNG", "PNG");
    QImage logo;
    logo.loadFromData(png->data(), static_cast<int>(png->size()), "PNG");
    return logo.convertToFormat(QImage::Format_ARGB32);
}

constexpr QPoint kLogoAt(46, 17);
constexpr std::uint32_t kBlack = 0xFF000000u;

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
        intro::StarPass(host_.image);
    }
    const win32::DeviceContext stars = host_.image;

    Frame(GetParam().alpha, 0.25f);

    const QImage logo = Logo();
    const QRect logoArea(kLogoAt, logo.size());
    int starsShowingThrough = 0;
    for (int y = 0; y < stars.Height(); ++y) {
        for (int x = 0; x < stars.Width(); ++x) {
            const bool letter =
                logoArea.contains(x, y) && qAlpha(logo.pixel(x - kLogoAt.x(), y - kLogoAt.y()));
            const std::uint32_t expected = letter ? 0xFFFFFFFFu : stars.Pixel(x, y);
            ASSERT_EQ(host_.image.Pixel(x, y), expected) << x << "," << y;
            starsShowingThrough += !letter && logoArea.contains(x, y) && expected != kBlack;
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
    const bool drawn = host_.image.Pixel(kLogoAt.x() + 113, kLogoAt.y() + 30) != kBlack ||
                       host_.image.Pixel(kLogoAt.x() + 20, kLogoAt.y() + 30) != kBlack;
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
    host_.image = win32::DeviceContext(318, 95);
    Frame(0.5f, 0.9f);
    EXPECT_EQ(state_.LogoImage->Handle(), loaded);
    const QImage logo = Logo();
    int white = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            white += host_.image.Pixel(kLogoAt.x() + x, kLogoAt.y() + y) == 0xFFFFFFFFu;
            white -= qAlpha(logo.pixel(x, y)) == 255;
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
    host_.image = win32::DeviceContext(320, 97);
    Frame(0.5f, 0.1f);
    const QImage logo = Logo();
    int mismatches = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const bool white = host_.image.Pixel(48 + x, 19 + y) == 0xFFFFFFFFu;
            mismatches += white != (qAlpha(logo.pixel(x, y)) == 255);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
