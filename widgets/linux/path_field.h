#pragma once

#include <QLineEdit>

#include "widgets/controls.h"

namespace widgets {

// A line edit holding a path as bytes. A folder's name need not be UTF-8, which a QString
// cannot hold, so the bytes are kept on the field beside the text it shows.
class PathField : public QLineEdit, public TextField {
public:
    explicit PathField(QWidget* parent = nullptr) : QLineEdit(parent) {}

    // The bytes last set while the field still shows their text; a text set on the field
    // otherwise, as the file name it spells.
    std::string Text() const override;
    // Keeps the bytes and shows the text they decode to.
    void SetText(std::string_view text) override;

private:
    QByteArray bytes_;
};

}  // namespace widgets
