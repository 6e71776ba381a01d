#include "widgets/linux/auto_size_label.h"

namespace widgets {
namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

AutoSizeLabel::AutoSizeLabel(QWidget* parent, std::string_view caption) : QLabel(parent) {
    // A value read from a game's file is shown as it stands, never as markup.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
    SetCaption(caption);
}

void AutoSizeLabel::SetCaption(std::string_view caption) {
    setText(Utf8(caption));
    adjustSize();
}

void AutoSizeLabel::SetToolTip(std::string_view text) {
    setToolTip(Utf8(text));
}

void AutoSizeLabel::SetDescription(std::string_view text) {
    setAccessibleDescription(Utf8(text));
}

}  // namespace widgets
