// The image object: its states, its loads and the order in which it lets go of things.
#include "imaging/bitmap.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "resources/resource_index.h"
#include "tests/imaging/test_images.h"
#include "tests/support/gdiplus_fixture.h"

namespace {

using imaging::Bitmap;
using imaging_testing::GdiplusTest;

class BitmapTest : public GdiplusTest {
protected:
    void TearDown() override {
        platform::SetStreamReleaseHookForTest({});
        GdiplusTest::TearDown();
    }

    std::string SmallPng() {
        return imaging_testing::SavePng(QImage(5, 3, QImage::Format_ARGB32),
                                        dir_.Path() / "small.png")
            .string();
    }

    imaging_testing::ScratchDir dir_;
};

TEST_F(BitmapTest, NewObjectHoldsNothing) {
    const Bitmap image;
    EXPECT_EQ(image.Handle(), nullptr);
    EXPECT_EQ(image.Width(), 0.0f);
    EXPECT_EQ(image.Height(), 0.0f);
}

class LogoNameTest : public BitmapTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LogoNameTest, ResourceLoadGivesTheLogo) {
    Bitmap image;
    image.FromResource("PNG", GetParam());
    EXPECT_NE(image.Handle(), nullptr);
    EXPECT_EQ(image.Width(), 227.0f);
    EXPECT_EQ(image.Height(), 62.0f);
    EXPECT_EQ(platform::GdipLiveCountsForTest().images, 1);
    EXPECT_EQ(platform::LiveStreamsForTest(), 1);
}

INSTANTIATE_TEST_SUITE_P(AnyCase, LogoNameTest, ::testing::Values("png", "PNG", "Png"));

TEST_F(BitmapTest, MissingResourceDisposesTheHeldImageAndKeepsItsSize) {
    Bitmap image;
    image.FromResource("PNG", "png");
    image.FromResource("PNG", "missing");
    EXPECT_EQ(image.Handle(), nullptr);
    EXPECT_EQ(platform::GdipLiveCountsForTest().images, 0);
    EXPECT_EQ(platform::LiveStreamsForTest(), 0);
    EXPECT_EQ(image.Width(), 227.0f);
    EXPECT_EQ(image.Height(), 62.0f);
}

TEST_F(BitmapTest, TwoLoadsInARowHoldOneImageAndOneStream) {
    Bitmap image;
    image.FromResource("PNG", "png");
    // By the time the second load looks the resource up, the first image and stream are gone.
    int releasedStreams = 0;
    platform::SetStreamReleaseHookForTest([&](std::span<const std::uint8_t>) {
        ++releasedStreams;
        EXPECT_EQ(platform::GdipLiveCountsForTest().images, 0);
    });
    image.FromResource("PNG", "png");
    EXPECT_EQ(releasedStreams, 1);
    EXPECT_NE(image.Handle(), nullptr);
    EXPECT_EQ(platform::GdipLiveCountsForTest().images, 1);
    EXPECT_EQ(platform::LiveStreamsForTest(), 1);
}

TEST_F(BitmapTest, ReleaseGoesImageThenStreamThenBytes) {
    const auto logo = platform::FindResource("PNG", "PNG");
    ASSERT_TRUE(logo.has_value());
    std::optional<Bitmap> image(std::in_place);
    image->FromResource("PNG", "png");
    // When the stream goes, the image is already gone and the bytes it reads are still the
    // object's own, whole, copy of the resource.
    bool released = false;
    platform::SetStreamReleaseHookForTest([&](std::span<const std::uint8_t> memory) {
        released = true;
        EXPECT_EQ(platform::GdipLiveCountsForTest().images, 0);
        EXPECT_NE(memory.data(), logo->data());
        EXPECT_TRUE(std::ranges::equal(memory, *logo));
    });
    image.reset();
    EXPECT_TRUE(released);
}

TEST_F(BitmapTest, UndecodableResourceKeepsNoImage) {
    Bitmap image;
    image.FromResource("PNG", "png");
    image.FromResource("#24", "#1");  // the manifest: bytes, but no image
    EXPECT_EQ(image.Handle(), nullptr);
    EXPECT_EQ(image.Width(), 227.0f);
    // The next load starts clean: one image, one stream.
    image.FromResource("PNG", "png");
    EXPECT_NE(image.Handle(), nullptr);
    EXPECT_EQ(platform::LiveStreamsForTest(), 1);
}

TEST_F(BitmapTest, FileLoadMeasuresAndMissingFileLeavesNoImage) {
    Bitmap image;
    image.FromFile(SmallPng());
    EXPECT_NE(image.Handle(), nullptr);
    EXPECT_EQ(image.Width(), 5.0f);
    EXPECT_EQ(image.Height(), 3.0f);
    EXPECT_EQ(platform::LiveStreamsForTest(), 0);

    image.FromFile((dir_.Path() / "none.png").string());
    EXPECT_EQ(image.Handle(), nullptr);
    EXPECT_EQ(image.Width(), 5.0f);
    EXPECT_EQ(platform::GdipLiveCountsForTest().images, 0);
}

TEST_F(BitmapTest, FilePathIsTakenAsUtf8) {
    const std::string path =
        imaging_testing::SavePng(QImage(2, 7, QImage::Format_ARGB32),
                                 dir_.Path() / "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8C\x9F.png")
            .string();
    Bitmap image;
    image.FromFile(path);
    EXPECT_NE(image.Handle(), nullptr);
    EXPECT_EQ(image.Height(), 7.0f);
}

TEST_F(BitmapTest, FileLoadAfterResourceLetsGoOfTheStream) {
    Bitmap image;
    image.FromResource("PNG", "png");
    image.FromFile(SmallPng());
    EXPECT_EQ(platform::LiveStreamsForTest(), 0);
    EXPECT_EQ(image.Width(), 5.0f);
}

TEST(BitmapWithoutDrawingLayer, LoadFailsQuietly) {
    Bitmap image;
    image.FromResource("PNG", "png");
    EXPECT_EQ(image.Handle(), nullptr);
    EXPECT_EQ(image.Width(), 0.0f);
}

}  // namespace
