#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace testing_support {

// An image for the tests, given by its straight 0xAARRGGBB pixels, row by row.
struct TestImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t Pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    void SetPixel(int x, int y, std::uint32_t argb) {
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)] = argb;
    }
};

// An image of one colour.
TestImage Filled(int width, int height, std::uint32_t argb);

// Writes the image as a PNG file, alpha kept, with the platform's own encoder (Qt's on Linux,
// GDI+'s on Windows, which must be running), and returns its path.
std::filesystem::path SavePng(const TestImage& image, const std::filesystem::path& path);

// The image a PNG holds, read with the platform's own decoder; nothing when it holds none.
std::optional<TestImage> ReadPng(std::span<const std::uint8_t> bytes);

}  // namespace testing_support
