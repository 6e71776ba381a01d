#include "widgets/linux/picture_box.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "widgets/linux/x11_picture_surface.h"

namespace widgets {

namespace {

constexpr int kBorder = 1;

// The drawing area's whole device pixels: those it covers entirely at this ratio.
QRect WholeDevicePixels(const QRect& area, qreal ratio) {
    const int left = static_cast<int>(std::ceil(area.left() * ratio));
    const int top = static_cast<int>(std::ceil(area.top() * ratio));
    const int right = static_cast<int>(std::floor((area.right() + 1) * ratio));
    const int bottom = static_cast<int>(std::floor((area.bottom() + 1) * ratio));
    return {left, top, right - left, bottom - top};
}

}  // namespace

PictureBox::PictureBox(QWidget* parent, int width, int height, QColor background)
    : FocusFrame(parent),
      image_(width - 2 * kBorder, height - 2 * kBorder, background.rgb() | 0xFF000000u),
      background_(background) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(kBorder);
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_ = X11PictureSurface::Create(*this, contentsRect(), image_);
    UseSurface();
}

void PictureBox::Refresh() {
    if (UseSurface()) {
        if (surface_->SendImage()) {
            return;
        }
        // The server takes the pixels in another layout: the toolkit draws them from now on.
        surface_->hide();
        surface_->deleteLater();
        surface_ = nullptr;
    }
    repaint(contentsRect());
}

bool PictureBox::UseSurface() {
    if (surface_ == nullptr) {
        return false;
    }
    // On a scaled display the picture box enlarges the image itself, under a hidden surface.
    const bool oneToOne = devicePixelRatioF() == 1.0;
    if (surface_->isHidden() == oneToOne) {
        surface_->setVisible(oneToOne);
    }
    return oneToOne;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    // A refresh repaints only the drawing area; the border is drawn when it is uncovered.
    if (!contentsRect().contains(event->rect())) {
        QFrame::paintEvent(event);
    }
    // The surface's own window covers the drawing area while it is shown.
    if (surface_ != nullptr && !surface_->isHidden()) {
        return;
    }
    // The image wraps the persistent pixels; nothing is copied until the painter blits it.
    const QImage view(reinterpret_cast<const uchar*>(image_.Bits()), image_.Width(),
                      image_.Height(), image_.Width() * 4, QImage::Format_RGB32);
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    if (ratio <= 1.0) {
        painter.drawImage(contentsRect().topLeft(), view);
    } else {
        DrawScaled(painter, view, ratio);
        painter.resetTransform();
    }
    DrawFocusCue(painter);
}

void PictureBox::FocusCueChanged() {
    // The surface draws the cue over the image it sends; the toolkit draws it otherwise.
    if (surface_ != nullptr) {
        std::vector<QPoint> points;
        if (hasFocus()) {
            points = FocusCuePoints();
            for (QPoint& point : points) {
                point -= contentsRect().topLeft();
            }
        }
        surface_->SetFocusCue(std::move(points), FocusCueColour().rgb());
    }
    Refresh();
}

void PictureBox::DrawScaled(QPainter& painter, const QImage& view, qreal ratio) {
    // Each image pixel becomes a square of whole device pixels, as large as fits, centred on
    // the drawing area; the rest of the area shows the background. Scaling by a fraction would
    // draw some rows and columns of the picture twice as wide as their neighbours.
    const QRect device = WholeDevicePixels(contentsRect(), ratio);
    const int factor =
        std::max(1, std::min(device.width() / view.width(), device.height() / view.height()));
    const QSize scaled = view.size() * factor;
    const QPoint origin = device.topLeft() + QPoint((device.width() - scaled.width()) / 2,
                                                    (device.height() - scaled.height()) / 2);
    painter.fillRect(contentsRect(), background_);
    // From here on one unit is one device pixel, and the scaling below is by a whole number.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QRect(origin, scaled), view);
}

}  // namespace widgets
