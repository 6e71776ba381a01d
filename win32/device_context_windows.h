#pragma once

#include <windows.h>

#include <cstdint>

#include "win32/device_context.h"

namespace win32 {

// On Windows a picture's device context is a GDI one: a memory device context with the picture's
// persistent image, a DIB section, selected into it (see DibImage). It does not own the handle.
class DeviceContext {
public:
    explicit DeviceContext(HDC hdc) : hdc_(hdc) {}

    HDC Get() const { return hdc_; }

private:
    HDC hdc_;
};

// A persistent image in a top-down 32-bit DIB section, filled with one colour when it is made,
// and the memory device context that draws into it; both freed with the object.
class DibImage {
public:
    DibImage(int width, int height, COLORREF fill);
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;
    ~DibImage();

    int Width() const { return width_; }
    int Height() const { return height_; }
    DeviceContext& hDC() { return dc_; }
    // The pixel at (x, y) as 0x00RRGGBB; the image must hold it.
    std::uint32_t Pixel(int x, int y) const;

private:
    int width_;
    int height_;
    HDC memory_;
    HBITMAP bitmap_;
    HGDIOBJ replaced_;
    std::uint32_t* bits_ = nullptr;
    DeviceContext dc_;
};

}  // namespace win32
