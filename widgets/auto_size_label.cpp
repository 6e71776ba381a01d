#include "widgets/auto_size_label.h"

namespace widgets {

AutoSizeLabel::AutoSizeLabel(QWidget* parent, const QString& caption) : QLabel(parent) {
    // A value read from a game's file is shown as it stands, never as markup.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
    SetCaption(caption);
}

void AutoSizeLabel::SetCaption(const QString& caption) {
    setText(caption);
    adjustSize();
}

}  // namespace widgets
