/*
 * Draws picture pixels through GDI and manages the DIB section behind them. The constructor makes
 * a memory device context, selects the bitmap into it and fills it; drawing then goes through that
 * context, while Pixel reads the bitmap's memory directly.
 */
#include "win32/device_context_windows.h"

namespace win32 {

void SetPixelV(DeviceContext& hDC, int x, int y, std::uint32_t colorRef) {
    ::SetPixelV(hDC.Get(), x, y, colorRef);
}

namespace {

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

DibImage::DibImage(int width, int height, COLORREF fill)
    : width_(width), height_(height), memory_(::CreateCompatibleDC(nullptr)), dc_(memory_) {
    const BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(memory_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    // The bitmap that was selected before is kept for the destructor to put back.
    replaced_ = ::SelectObject(memory_, bitmap_);
    const RECT all{0, 0, width, height};
    HBRUSH brush = ::CreateSolidBrush(fill);
    ::FillRect(memory_, &all, brush);
    ::DeleteObject(brush);
}

// The order matters: GDI does not delete a bitmap that is still selected into a device context.
DibImage::~DibImage() {
    ::SelectObject(memory_, replaced_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(memory_);
}

// GDI may batch drawing calls, so they are flushed before the memory is read.
std::uint32_t DibImage::Pixel(int x, int y) const {
    ::GdiFlush();
    return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)] &
           0x00FFFFFFu;
}

}  // namespace win32
