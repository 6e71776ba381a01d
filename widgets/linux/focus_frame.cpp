/*
 * Paints a dotted cue over a frame while it has the keyboard focus. Gaining or losing the focus
 * only requests a repaint of the cue's rectangle; the paint event then draws the frame first and
 * the cue on top, if the focus is still held.
 */
#include "widgets/linux/focus_frame.h"

#include <QPaintEvent>
#include <QPainter>

namespace widgets {

namespace {

// The cue's rectangle: one pixel inside the drawing area, which lies inside the border.
QRect CueRectangle(const QFrame& frame) {
    return frame.contentsRect().adjusted(1, 1, -1, -1);
}

}  // namespace

FocusFrame::FocusFrame(QWidget* parent) : QFrame(parent) {}

std::vector<QPoint> FocusFrame::FocusCuePoints() const {
    const QRect ring = CueRectangle(*this);
    std::vector<QPoint> points;
    // A frame too small to hold the ring has no cue.
    if (ring.width() <= 0 || ring.height() <= 0) {
        return points;
    }
    const auto dotted = [&](int x, int y) {
        // Parity is counted from the ring's top-left corner, so the dots move with the ring: from
        // (3, 3), the pixels (5, 3) and (3, 5) are drawn and (4, 3) is not.
        if ((x - ring.left() + y - ring.top()) % 2 == 0) {
            points.emplace_back(x, y);
        }
    };
    for (int x = ring.left(); x <= ring.right(); ++x) {
        dotted(x, ring.top());
        // In a ring one pixel high both edges are the same row, which must not be listed twice;
        // the columns below get the same check.
        if (ring.bottom() != ring.top()) {
            dotted(x, ring.bottom());
        }
    }
    // The corners already belong to the horizontal edges, so the sides leave them out.
    for (int y = ring.top() + 1; y < ring.bottom(); ++y) {
        dotted(ring.left(), y);
        if (ring.right() != ring.left()) {
            dotted(ring.right(), y);
        }
    }
    return points;
}

QColor FocusFrame::FocusCueColour() const {
    return palette().color(QPalette::Highlight);
}

void FocusFrame::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    DrawFocusCue(painter);
}

void FocusFrame::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    FocusCueChanged();
}

void FocusFrame::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    FocusCueChanged();
}

void FocusFrame::DrawFocusCue(QPainter& painter) const {
    if (!hasFocus()) {
        return;
    }
    const std::vector<QPoint> points = FocusCuePoints();
    painter.setPen(QPen(FocusCueColour(), 1));
    painter.drawPoints(points.data(), static_cast<int>(points.size()));
}

void FocusFrame::FocusCueChanged() {
    update(CueRectangle(*this));
}

}  // namespace widgets
