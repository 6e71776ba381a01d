#pragma once

#include <QColor>
#include <QFrame>
#include <vector>

class QPainter;

namespace widgets {

// A framed area that takes the focus and shows it while it holds it, as a focused control does:
// a dotted rectangle one pixel inside the border, every other pixel of it (from its top-left
// corner on) in the highlight colour. What the area draws inside stays as it is; the cue is
// drawn over it on the screen alone.
class FocusFrame : public QFrame {
public:
    explicit FocusFrame(QWidget* parent);

    // The pixels of the cue, in the frame's coordinates, whether it shows or not; and its colour.
    std::vector<QPoint> FocusCuePoints() const;
    QColor FocusCueColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Draws the cue when the frame holds the focus.
    void DrawFocusCue(QPainter& painter) const;
    // The cue is to show, or to go: repaints where it lies.
    virtual void FocusCueChanged();
};

}  // namespace widgets
