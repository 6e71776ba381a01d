// An image decoded by GDI+ on Windows: what it holds (its own copy of the bytes, the stream
// over that copy, the image), and that it lets go of all of it.
#include "imaging/decoded_image_windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/bitmap.h"
#include "resources/resource_index.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_image.h"
#include "text/path_text.h"

namespace {

using imaging::DecodeImage;

std::vector<std::uint8_t> LogoBytes() {
    const auto logo = resources::FindOwnResource("PNG", "PNG");
    return logo ? std::vector<std::uint8_t>(logo->begin(), logo->end())
                : std::vector<std::uint8_t>();
}

// One more reference to a stream, whose release tells how many are left after it.
IStream* Hold(IStream* stream) {
    stream->AddRef();
    return stream;
}

// The stream reads the image's own copy of the bytes in place: the copy is the stream's memory,
// of the bytes' size exactly, and the caller's bytes may go.
TEST(DecodeImage, StreamReadsTheImagesOwnCopyOfTheBytes) {
    std::vector<std::uint8_t> bytes = LogoBytes();
    ASSERT_FALSE(bytes.empty());
    const std::vector<std::uint8_t> logo = bytes;
    const auto image = DecodeImage(bytes);
    ASSERT_NE(image, nullptr);
    std::fill(bytes.begin(), bytes.end(), 0);
    bytes.clear();
    bytes.shrink_to_fit();

    HGLOBAL memory = nullptr;
    ASSERT_EQ(::GetHGlobalFromStream(image->stream.get(), &memory), S_OK);
    EXPECT_EQ(memory, image->bytes.get());
    EXPECT_EQ(::GlobalSize(memory), logo.size());
    STATSTG stat{};
    ASSERT_EQ(image->stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, logo.size());
    EXPECT_EQ(std::memcmp(image->bytes.get(), logo.data(), logo.size()), 0);

    const imaging::ImageSize size = imaging::SizeOf(*image);
    EXPECT_EQ(size.width, 227.0f);
    EXPECT_EQ(size.height, 62.0f);
}

// Once the image goes, nothing holds its stream any more: neither GDI+ nor the image object.
TEST(DecodeImage, ReleasesTheStreamWithTheImage) {
    auto image = DecodeImage(LogoBytes());
    ASSERT_NE(image, nullptr);
    IStream* stream = Hold(image->stream.get());
    image.reset();
    EXPECT_EQ(stream->Release(), 0u);
}

// A file's image is read by GDI+ from the file; it holds no bytes and no stream of its own.
TEST(DecodeImageFile, HoldsTheImageAlone) {
    const testing_support::TempDir dir;
    const auto file = testing_support::SavePng(testing_support::Filled(3, 2, 0xFF102030u),
                                               dir.Path() / "three.png");
    const auto image = imaging::DecodeImageFile(text::PathText(file));
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->image, nullptr);
    EXPECT_EQ(image->stream, nullptr);
    EXPECT_EQ(image->bytes, nullptr);
    EXPECT_EQ(imaging::SizeOf(*image).width, 3.0f);
}

// Each load of the image object lets go of the image, stream and bytes it held before; after
// two loads in a row only the second's are held.
TEST(BitmapOnWindows, SecondLoadReleasesTheFirstStream) {
    imaging::Bitmap bitmap;
    bitmap.FromResource("PNG", "png");
    ASSERT_NE(bitmap.Handle(), nullptr);
    IStream* first = Hold(bitmap.Handle()->stream.get());
    bitmap.FromResource("PNG", "png");
    ASSERT_NE(bitmap.Handle(), nullptr);
    EXPECT_NE(bitmap.Handle()->stream.get(), first);
    EXPECT_EQ(first->Release(), 0u);

    IStream* second = Hold(bitmap.Handle()->stream.get());
    bitmap.FromResource("PNG", "missing");
    EXPECT_EQ(bitmap.Handle(), nullptr);
    EXPECT_EQ(second->Release(), 0u);
}

}  // namespace
