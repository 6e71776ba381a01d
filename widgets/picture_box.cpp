#include "widgets/picture_box.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr int kBorder = 1;
}

PictureBox::PictureBox(QWidget* parent, int width, int height, QColor background)
    : QFrame(parent),
      image_(width - 2 * kBorder, height - 2 * kBorder, background.rgb() | 0xFF000000u) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(kBorder);
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::Refresh() {
    update(contentsRect());
}

void PictureBox::paintEvent(QPaintEvent* event) {
    // A refresh repaints only the drawing area; the border is drawn when it is uncovered.
    if (!contentsRect().contains(event->rect())) {
        QFrame::paintEvent(event);
    }
    // The image wraps the persistent pixels; nothing is copied until the painter blits it.
    const QImage view(reinterpret_cast<const uchar*>(image_.Bits()), image_.Width(),
                      image_.Height(), image_.Width() * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), view);
}

}  // namespace platform
