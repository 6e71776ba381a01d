#pragma once

#include "widgets/linux/focus_frame.h"
#include "win32/device_context_linux.h"

class QImage;
class QPainter;

namespace widgets {

class X11PictureSurface;

// A picture area that keeps a persistent image of its drawing area (inside a one-pixel flat
// border). Drawing goes into the image; Refresh shows it, and the image repaints the area
// whenever it is uncovered. On an X display a native window of its own shows the drawing area
// (see x11_picture_surface.h); on a scaled display the image is enlarged by whole device pixels.
// While it holds the focus, the focus cue shows over the image on the screen; the image itself
// never holds it.
class PictureBox : public FocusFrame {
public:
    // width and height are the outer size, border included.
    PictureBox(QWidget* parent, int width, int height, QColor background);

    win32::DeviceContext& hDC() { return image_; }
    // The drawing area and the outer size, in pixels.
    QSize ScaleSize() const { return {image_.Width(), image_.Height()}; }
    QSize OuterSize() const { return size(); }

    // Copies the persistent image to the screen.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void FocusCueChanged() override;

private:
    void DrawScaled(QPainter& painter, const QImage& view, qreal ratio);
    // Shows the surface while one image pixel is one device pixel and hides it otherwise;
    // whether it shows the image.
    bool UseSurface();

    win32::DeviceContext image_;
    QColor background_;
    // On an X display, the window that shows the drawing area; the picture box owns it.
    X11PictureSurface* surface_ = nullptr;
};

}  // namespace widgets
