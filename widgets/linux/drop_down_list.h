#pragma once

#include <QComboBox>

#include "widgets/controls.h"

namespace widgets {

// A combo box that takes no typed text.
class DropDownList : public QComboBox, public DropDown {
public:
    explicit DropDownList(QWidget* parent = nullptr);

    std::string Text() const override { return currentText().toStdString(); }
    // Selects the item of that text; none when no item has it.
    void SetText(std::string_view text) override;
};

}  // namespace widgets
