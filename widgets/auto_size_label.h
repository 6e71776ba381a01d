#pragma once

#include <QLabel>

namespace widgets {

// A label that takes the size of its caption, drawn as plain text on a transparent ground.
class AutoSizeLabel : public QLabel {
public:
    AutoSizeLabel(QWidget* parent, const QString& caption);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
};

}  // namespace widgets
