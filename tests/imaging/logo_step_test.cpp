// The logo step on a frame: when it loads, where it draws, and what it leaves of the stars.
#include "intro/logo_step.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "platform/persistent_image.h"
#include "platform/random.h"
#include "platform/resource_table.h"
#include "tests/imaging/gdiplus_fixture.h"

namespace {

using intro::LogoState;
using intro::LogoStep;

// Picture1 as the window has it: 318 x 95 inside a one-pixel border.
class FakeHost : public intro::StarfieldHost {
public:
    void ShowForm() override {}
    void PumpEvents() override {}
    void WaitForEvents(std::chrono::nanoseconds) override {}
    platform::DeviceContext& Picture1HDC() override { return picture; }
    intro::PictureSize Picture1ScaleSize() const override { return {318, 95}; }
    intro::PictureSize Picture1OuterSize() const override { return outer; }
    void RefreshPicture1() override {}
    void UnloadForm() override {}

    platform::PersistentImage picture{318, 95};
    // Kept apart from the canvas size so that a test can move the logo's centre without resizing
    // the picture.
    intro::PictureSize outer{320, 97};
};

// Decodes the PNG resource with Qt, apart from the step's own drawing, so its alpha channel can
// serve as the expected mask. The resource has to exist, since the lookup is dereferenced at once.
QImage Logo() {
    const auto png = platform::FindResource("PNG", "PNG");
    QImage logo;
    logo.loadFromData(png->data(), static_cast<int>(png->size()), "PNG");
    return logo.convertToFormat(QImage::Format_ARGB32);
}

// Top left corner of the logo for the default outer size: the centre is (160, 48) and half the
// logo is 113.5 x 31, so the left edge 46.5 rounds to even, 46, and the top is 17.
constexpr QPoint kLogoAt(46, 17);
constexpr std::uint32_t kBlack = 0xFF000000u;

// Canvas and logo state last for a whole test, so a second Frame call carries on from what the
// first one left.
class LogoStepTest : public imaging_testing::GdiplusTest {
protected:
    // One frame whose draws are this opacity and this reload draw.
    void Frame(float alpha, float reloadDraw) {
        // The order matters: the opacity is drawn first, the reload decision second.
        platform::FeedDrawsForTest({alpha, reloadDraw});
        LogoStep(host_, state_);
    }
    void TearDown() override {
        // Members are destroyed only after TearDown has run, so the image is let go here, ahead of
        // the base fixture's own teardown.
        state_.LogoImage.reset();
        GdiplusTest::TearDown();
    }

    FakeHost host_;
    LogoState state_;
};

struct FrameCase {
    const char* label;
    float alpha;
};

class LogoFrameTest : public LogoStepTest, public ::testing::WithParamInterface<FrameCase> {};

// Stars inside the letters are painted over; stars on the transparent ground stay.
TEST_P(LogoFrameTest, LettersWhiteOverTheStarsWhichShowThroughTheGround) {
    const QImage logo = Logo();
    std::vector<QPoint> starsUnder;
    std::vector<QPoint> starsBeside;
    for (int y = 0; y < logo.height(); y += 3) {
        for (int x = 0; x < logo.width(); x += 5) {
            const QPoint at = kLogoAt + QPoint(x, y);
            // The colour is a COLORREF, blue in the high byte and red in the low: 0x4080C0 is red
            // C0, green 80, blue 40, and reads back from the canvas as ARGB 0xFFC08040.
            platform::SetPixelV(host_.picture, at.x(), at.y(), 0x4080C0u);
            (qAlpha(logo.pixel(x, y)) ? starsUnder : starsBeside).push_back(at);
        }
    }
    platform::SetPixelV(host_.picture, 5, 5, 0x4080C0u);  // a star outside the logo
    ASSERT_FALSE(starsUnder.empty());
    ASSERT_FALSE(starsBeside.empty());

    Frame(GetParam().alpha, 0.25f);

    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            // Only fully opaque pixels must be pure white; the partly transparent ones at the
            // letters' edges blend with what lies beneath and are not compared.
            if (qAlpha(logo.pixel(x, y)) == 255) {
                ASSERT_EQ(host_.picture.Pixel(kLogoAt.x() + x, kLogoAt.y() + y), 0xFFFFFFFFu)
                    << x << "," << y;
            }
        }
    }
    for (const QPoint& star : starsBeside) {
        EXPECT_EQ(host_.picture.Pixel(star.x(), star.y()), 0xFFC08040u);
    }
    EXPECT_EQ(host_.picture.Pixel(5, 5), 0xFFC08040u);
    // The drawn opacity is stored in the state, yet the letters above come out full white for each
    // of the values tried.
    EXPECT_EQ(state_.LogoAlpha, GetParam().alpha);
    EXPECT_EQ(state_.LogoAngle, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(AnyOpacity, LogoFrameTest,
                         ::testing::Values(FrameCase{"zero", 0.0f}, FrameCase{"some", 0.37f},
                                           FrameCase{"almost_one", 0.9999f}),
                         [](const auto& info) { return std::string(info.param.label); });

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
    // Two probe points, one at the middle of the logo and one near its left edge; colour at either
    // counts as drawn.
    const bool drawn = host_.picture.Pixel(kLogoAt.x() + 113, kLogoAt.y() + 30) != kBlack ||
                       host_.picture.Pixel(kLogoAt.x() + 20, kLogoAt.y() + 30) != kBlack;
    EXPECT_EQ(drawn, GetParam().reloads);
}

// Halves round to even, so 0.5 becomes 0 and loads, while the next case, just above it, becomes 1
// and does not.
INSTANTIATE_TEST_SUITE_P(Draws, ReloadTest,
                         ::testing::Values(ReloadCase{"zero", 0.0f, true},
                                           ReloadCase{"half_rounds_down", 0.5f, true},
                                           ReloadCase{"above_half", 0.5000001f, false},
                                           ReloadCase{"near_one", 0.99f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LogoStepTest, LoadedLogoIsDrawnOnFramesThatDoNotReload) {
    Frame(0.5f, 0.1f);
    const platform::GpImage* loaded = state_.LogoImage->Handle();
    // A blank canvas, so that any white found below was drawn by the second frame.
    host_.picture = platform::PersistentImage(318, 95);
    Frame(0.5f, 0.9f);
    EXPECT_EQ(state_.LogoImage->Handle(), loaded);
    const QImage logo = Logo();
    // White canvas pixels add one and opaque logo pixels take one away, so 0 means there are as
    // many of one as of the other.
    int white = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            white += host_.picture.Pixel(kLogoAt.x() + x, kLogoAt.y() + y) == 0xFFFFFFFFu;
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

// The odd sizes show the ties: 97 / 2 = 48.5 goes down to 48, 99 / 2 = 49.5 up to 50, and 95 / 2 =
// 47.5 up to 48.
INSTANTIATE_TEST_SUITE_P(Sizes, LogoCentreTest,
                         ::testing::Values(CentreCase{320, 160}, CentreCase{97, 48},
                                           CentreCase{99, 50}, CentreCase{95, 48}, CentreCase{1, 0},
                                           CentreCase{3, 2}));

TEST_F(LogoStepTest, CentreComesFromTheOuterSize) {
    host_.outer = {322, 99};  // centre (161, 50): left edge 47.5 rounds to 48, top 50 - 31 = 19
    // The canvas is still 318 x 95, so the shift from (46, 17) to (48, 19) comes from the outer
    // size alone.
    Frame(0.5f, 0.1f);
    const QImage logo = Logo();
    int mismatches = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const bool white = host_.picture.Pixel(48 + x, 19 + y) == 0xFFFFFFFFu;
            // Counts errors both ways: an opaque pixel that is not white, and a white one where
            // the logo is not opaque.
            mismatches += white != (qAlpha(logo.pixel(x, y)) == 255);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
