#pragma once

#include <windows.h>

#include <optional>

#include "win32/device_context_windows.h"

namespace widgets {

// A picture area with a flat one-pixel border that keeps a persistent image of its drawing area
// (inside the border), filled with its background colour when it is made. Drawing goes into the
// image through hDC(); Refresh copies the image to the screen, and the image repaints the area
// whenever it is uncovered. It takes the focus when clicked; its font is kept for what draws
// text on it. The window is destroyed with the object, or before it with its parent.
class PictureBox {
public:
    // rect is the outer size, border included, in the parent's client area.
    PictureBox(HWND parent, const RECT& rect, COLORREF background, DWORD style);
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;
    ~PictureBox();

    HWND Handle() const { return window_; }
    win32::DeviceContext& hDC() { return image_->hDC(); }
    const win32::DibImage& Image() const { return *image_; }
    // The drawing area and the outer size, in pixels.
    SIZE ScaleSize() const { return {image_->Width(), image_->Height()}; }
    SIZE OuterSize() const;

    void Refresh();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    std::optional<win32::DibImage> image_;
};

}  // namespace widgets
