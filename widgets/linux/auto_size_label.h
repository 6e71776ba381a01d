#pragma once

#include <QLabel>

#include "widgets/controls.h"

namespace widgets {

// A label that takes the size of its caption, drawn as plain text on a transparent ground.
class AutoSizeLabel : public QLabel, public Label {
public:
    AutoSizeLabel(QWidget* parent, std::string_view caption);

    std::string Caption() const override { return text().toStdString(); }
    void SetCaption(std::string_view caption) override;
    void SetToolTip(std::string_view text) override;
    void SetDescription(std::string_view text) override;
};

}  // namespace widgets
