// The image object: what a run of loads leaves held, and the size it reports.
#include "imaging/bitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/imaging/held_image.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_image.h"
#include "text/path_text.h"

namespace {

using imaging::Bitmap;

enum class Load { Logo, MissingResource, Manifest, File5x3, MissingFile, Utf8File2x7 };

// The loads run in order on one object, and the other fields describe that object after the last
// of them. A failed last load can therefore pair held = false with a size that is not zero.
struct LoadsCase {
    const char* label;
    std::vector<Load> loads;
    bool held;
    float width, height;
};

class LoadsTest : public ::testing::TestWithParam<LoadsCase> {
protected:
    // Runs one load on the image. Each case returns the call's void result, so no case falls
    // through to the next.
    void Apply(Bitmap& image, Load load) {
        switch (load) {
            case Load::Logo:
                return image.FromResource("PNG", "png");
            case Load::MissingResource:
                return image.FromResource("PNG", "missing");
            case Load::Manifest:  // bytes, but no image
                return image.FromResource("#24", "#1");
            case Load::File5x3:
                return image.FromFile(Png(5, 3, "small.png"));
            case Load::MissingFile:
                return image.FromFile(text::PathText(dir_.Path() / "none.png"));
            case Load::Utf8File2x7:
                // The escapes are UTF-8 bytes, with two-byte and four-byte sequences, so the name
                // goes beyond ASCII. A hex escape takes in every hex digit after it, so a letter
                // from a to f must not directly follow one.
                return image.FromFile(Png(2, 7, "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8C\x9F.png"));
        }
    }

    // A PNG file of the given size; name is UTF-8.
    std::string Png(int width, int height, const std::string& name) {
        const auto path = text::PathFromUtf8(name);
        return text::PathText(testing_support::SavePng(
            testing_support::Filled(width, height, 0xFF336699u), dir_.Path() / *path));
    }

    // A member, not a local of Png, so that the directory outlives the loads that read from it.
    testing_support::TempDir dir_;
};

// Each load lets go of the image held first; a failed load leaves no image and the size of the
// last image held.
TEST_P(LoadsTest, HoldTheLastImageLoadedAndTheLastSizeMeasured) {
    Bitmap image;
    for (const Load load : GetParam().loads) {
        Apply(image, load);
    }
    EXPECT_EQ(image.Handle() != nullptr, GetParam().held);
    EXPECT_EQ(image.Width(), GetParam().width);
    EXPECT_EQ(image.Height(), GetParam().height);
    // The reported size alone could be a leftover from an earlier load, so an image that is held
    // is also measured itself.
    if (image.Handle() != nullptr) {
        const imaging_testing::PixelSize held = imaging_testing::PixelSizeOf(*image.Handle());
        EXPECT_EQ(held.width, static_cast<int>(GetParam().width));
        EXPECT_EQ(held.height, static_cast<int>(GetParam().height));
    }
}

// The pairs differ in their last step: Logo then MissingResource ends with no image but still
// reports 227 x 62, while Logo then File5x3 ends holding the file at 5 x 3. An empty list checks
// the object as constructed, with size 0 x 0.
INSTANTIATE_TEST_SUITE_P(
    Runs, LoadsTest,
    ::testing::Values(
        LoadsCase{"new_object", {}, false, 0, 0},
        LoadsCase{"missing_resource_first", {Load::MissingResource}, false, 0, 0},
        LoadsCase{"logo_twice", {Load::Logo, Load::Logo}, true, 227, 62},
        LoadsCase{"missing_after_logo", {Load::Logo, Load::MissingResource}, false, 227, 62},
        LoadsCase{"undecodable_after_logo", {Load::Logo, Load::Manifest}, false, 227, 62},
        LoadsCase{
            "logo_after_undecodable", {Load::Logo, Load::Manifest, Load::Logo}, true, 227, 62},
        LoadsCase{"file", {Load::File5x3}, true, 5, 3},
        LoadsCase{"missing_file_after_file", {Load::File5x3, Load::MissingFile}, false, 5, 3},
        LoadsCase{"utf8_path", {Load::Utf8File2x7}, true, 2, 7},
        LoadsCase{"file_after_logo", {Load::Logo, Load::File5x3}, true, 5, 3},
        LoadsCase{"logo_after_file", {Load::File5x3, Load::Logo}, true, 227, 62}),
    [](const auto& p) { return std::string(p.param.label); });

class LogoNameTest : public ::testing::TestWithParam<const char*> {};

// The type stays "PNG" and only the case of the name varies, so a lookup that told cases apart
// would fail for at least one parameter.
TEST_P(LogoNameTest, ResourceLoadGivesTheLogo) {
    Bitmap image;
    image.FromResource("PNG", GetParam());
    ASSERT_NE(image.Handle(), nullptr);
    EXPECT_EQ(image.Width(), 227.0f);
    EXPECT_EQ(image.Height(), 62.0f);
}

INSTANTIATE_TEST_SUITE_P(AnyCase, LogoNameTest, ::testing::Values("png", "PNG", "Png"));

}  // namespace
