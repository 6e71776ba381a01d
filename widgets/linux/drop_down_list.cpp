/*
 * Sets up a combo box that cannot be edited, so setting its text chooses among the existing items.
 */
#include "widgets/linux/drop_down_list.h"

namespace widgets {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
}

void DropDownList::SetText(std::string_view text) {
    setCurrentText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace widgets
