#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "win32/device_context_linux.h"

struct xcb_connection_t;

namespace widgets {

// A native window on the X display that shows a persistent image, one image pixel per device
// pixel, by sending the pixels to the server straight from the image. Drawn through Qt's backing
// store instead, every refresh would copy them into the window's buffer and then, since the
// picture is only a part of the window, into a second buffer as large as that part (when the
// pixels go down the socket rather than through shared memory), which Qt keeps for as long as
// the window lives. What this saves is in app/linux/process_tuning.h.
class X11PictureSurface : public QWidget {
public:
    // A surface over area of parent, which owns it; null where the display is not X11. The
    // image must outlive it.
    static X11PictureSurface* Create(QWidget& parent, const QRect& area,
                                     const win32::PersistentImage& image);

    ~X11PictureSurface() override;

    // Sends the whole image to the window now, the focus cue over it when there is one. False
    // when the server does not take pixels as the image holds them (32 bits each, blue in the
    // lowest byte): nothing was sent.
    bool SendImage();

    // The pixels of the focus cue, in the surface's coordinates, and their colour; none while
    // the picture does not hold the focus. Shown from the next SendImage on.
    void SetFocusCue(std::vector<QPoint> points, QRgb colour);

protected:
    // No painter: the widget draws its window itself.
    QPaintEngine* paintEngine() const override;
    // The window was uncovered: the image shows again.
    void paintEvent(QPaintEvent* event) override;

private:
    X11PictureSurface(QWidget& parent, const win32::PersistentImage& image);
    // Learns the window's depth and makes the graphics context, once; false when the server
    // does not take the image's pixels.
    bool Prepare(xcb_connection_t* connection);

    // Draws the cue's pixels, drawn after the image in the same flush.
    void SendFocusCue(xcb_connection_t* connection, std::uint32_t window);

    const win32::PersistentImage& image_;
    std::vector<QPoint> cue_;
    QRgb cueColour_ = 0;
    std::uint32_t graphicsContext_ = 0;
    std::uint8_t depth_ = 0;
    int rowsPerRequest_ = 0;
};

}  // namespace widgets
