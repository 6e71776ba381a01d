/*
 * Shows a persistent image in a native X11 window by sending its pixels through xcb on the
 * connection Qt already holds, with no Qt painter. Create yields a surface only on the xcb
 * platform. SendImage, called directly or when the window is uncovered, has Prepare check the
 * pixel layout and make the graphics context once, then sends the image in bands of rows, the
 * focus cue on top. SetFocusCue only stores the cue for the next send.
 */
#include "widgets/linux/x11_picture_surface.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace widgets {
namespace {

constexpr std::size_t kBytesPerPixel = 4;

// Null without an application object or when Qt does not run on X11. The connection is Qt's own,
// so callers use it but never close it.
xcb_connection_t* Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Whether the server reads pixels of this depth as the image holds them: 32 bits each, least
// significant byte first.
bool TakesImagePixels(xcb_connection_t* connection, std::uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        return false;
    }
    // The server gives one format per depth, so the first match decides. Depth 24 passes when its
    // pixels are padded to 32 bits and fails when they are packed into 24.
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem != 0;
         xcb_format_next(&format)) {
        if (format.data->depth == depth) {
            return format.data->bits_per_pixel == 8 * kBytesPerPixel;
        }
    }
    return false;
}

// Waits for the server's reply, which xcb allocates with malloc, hence the free deleter. Zero
// stands for a failed query, and Prepare takes it as a refusal.
std::uint8_t WindowDepth(xcb_connection_t* connection, xcb_window_t window) {
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    return geometry != nullptr ? geometry->depth : 0;
}

}  // namespace

X11PictureSurface* X11PictureSurface::Create(QWidget& parent, const QRect& area,
                                             const win32::PersistentImage& image) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || Connection() == nullptr) {
        return nullptr;
    }
    auto* surface = new X11PictureSurface(parent, image);
    surface->setGeometry(area);
    return surface;
}

X11PictureSurface::X11PictureSurface(QWidget& parent, const win32::PersistentImage& image)
    : QWidget(&parent), image_(image) {
    // A window of its own that the toolkit leaves to this widget to draw, without giving one to
    // the parent; clicks and the focus go to the parent.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

X11PictureSurface::~X11PictureSurface() {
    // Runs before the QWidget base destroys the window. The context is freed only if Prepare made
    // one and the connection can still be had.
    xcb_connection_t* connection = Connection();
    if (graphicsContext_ != 0 && connection != nullptr) {
        xcb_free_gc(connection, graphicsContext_);
    }
}

// Together with WA_PaintOnScreen, the null engine keeps Qt from painting this widget through its
// backing store.
QPaintEngine* X11PictureSurface::paintEngine() const {
    return nullptr;
}

void X11PictureSurface::paintEvent(QPaintEvent* /*event*/) {
    // On a scaled display the parent hides the surface and draws the image itself.
    if (devicePixelRatioF() == 1.0) {
        SendImage();
    }
}

bool X11PictureSurface::Prepare(xcb_connection_t* connection) {
    // A nonzero context marks the surface as prepared. It is set only after the depth is accepted,
    // so a refused call leaves nothing to free and the next one checks again.
    if (graphicsContext_ != 0) {
        return true;
    }
    const auto window = static_cast<xcb_window_t>(winId());
    const std::uint8_t depth = WindowDepth(connection, window);
    if (depth == 0 || !TakesImagePixels(connection, depth)) {
        return false;
    }
    depth_ = depth;
    graphicsContext_ = xcb_generate_id(connection);
    const std::uint32_t noExposureEvents = 0;
    xcb_create_gc(connection, graphicsContext_, window, XCB_GC_GRAPHICS_EXPOSURES,
                  &noExposureEvents);
    // A request holds at most the server's maximum length (in units of four bytes), header
    // included; larger images go as bands of rows.
    const std::size_t maxBytes = 4 * std::size_t{xcb_get_maximum_request_length(connection)} -
                                 sizeof(xcb_put_image_request_t);
    // The lower bound of one keeps an image of no width from causing a division by zero.
    const std::size_t rowBytes =
        kBytesPerPixel * static_cast<std::size_t>(std::max(1, image_.Width()));
    // With a maximum of 65535 units, 262140 bytes less the 24-byte header leave 262116; at 400
    // pixels, or 1600 bytes, a row, that is 163 rows. At least one row is kept so that the loop in
    // SendImage advances.
    rowsPerRequest_ = static_cast<int>(std::max<std::size_t>(1, maxBytes / rowBytes));
    return true;
}

bool X11PictureSurface::SendImage() {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || !Prepare(connection)) {
        return false;
    }
    const auto window = static_cast<xcb_window_t>(winId());
    const std::size_t rowBytes = kBytesPerPixel * static_cast<std::size_t>(image_.Width());
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(image_.Bits());
    for (int top = 0; top < image_.Height(); top += rowsPerRequest_) {
        // The last band may be shorter: 298 rows at 163 per request go as 163 and then 135.
        const int rows = std::min(rowsPerRequest_, image_.Height() - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, graphicsContext_,
                      static_cast<std::uint16_t>(image_.Width()), static_cast<std::uint16_t>(rows),
                      0, static_cast<std::int16_t>(top), 0, depth_,
                      static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(rows)),
                      pixels + rowBytes * static_cast<std::size_t>(top));
    }
    // The cue must follow the image, whose pixels would otherwise cover it.
    SendFocusCue(connection, window);
    // xcb buffers requests, so without the flush the picture could stay unsent. No reply is
    // awaited: true means sent, not drawn.
    xcb_flush(connection);
    return true;
}

void X11PictureSurface::SetFocusCue(std::vector<QPoint> points, QRgb colour) {
    cue_ = std::move(points);
    cueColour_ = colour;
}

void X11PictureSurface::SendFocusCue(xcb_connection_t* connection, std::uint32_t window) {
    // Nothing needs erasing here, as the image just sent has already overwritten an earlier cue.
    if (cue_.empty()) {
        return;
    }
    // The image's pixels are the server's: the colour is one of them, in the same layout.
    const std::uint32_t foreground = cueColour_;
    xcb_change_gc(connection, graphicsContext_, XCB_GC_FOREGROUND, &foreground);
    std::vector<xcb_point_t> points;
    points.reserve(cue_.size());
    for (const QPoint& point : cue_) {
        points.push_back(
            {static_cast<std::int16_t>(point.x()), static_cast<std::int16_t>(point.y())});
    }
    xcb_poly_point(connection, XCB_COORD_MODE_ORIGIN, window, graphicsContext_,
                   static_cast<std::uint32_t>(points.size()), points.data());
}

}  // namespace widgets
