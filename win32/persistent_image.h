#pragma once

#include <cstdint>
#include <vector>

namespace win32 {

// The persistent image behind a picture area: what is drawn stays until drawn over, and the
// picture's refresh copies it to the screen. Pixels are 0xAARRGGBB, row by row, with no
// padding, so a QImage of Format_RGB32 can wrap the same memory.
class PersistentImage {
public:
    PersistentImage(int width, int height, std::uint32_t fill = 0xFF000000u);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
    std::uint32_t* Bits() { return pixels_.data(); }
    const std::uint32_t* Bits() const { return pixels_.data(); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void SetPixel(int x, int y, std::uint32_t argb) { pixels_[Index(x, y)] = argb; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace win32
