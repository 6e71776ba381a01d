#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace imaging {

// An image decoded and made ready to draw, in the form each platform's drawing takes it.
struct DecodedImage;

struct ImageSize {
    float width = 0.0f;
    float height = 0.0f;
};

ImageSize SizeOf(const DecodedImage& image);

// Decodes the image in bytes; null when they hold none. A PNG is read by the PNG reader alone,
// any other format is recognised by its content.
std::shared_ptr<const DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes);

// Decodes the image file at path (UTF-8); null when it is missing or holds no image.
std::shared_ptr<const DecodedImage> DecodeImageFile(std::string_view path);

}  // namespace imaging
