#pragma once

class QComboBox;
class QLineEdit;

namespace widgets {
class AutoSizeLabel;
}  // namespace widgets

namespace settings {

// The window's controls that hold the language setting's only state: the game folder text and
// the status line, plus the drop-down the Save command reads.
struct LanguageControls {
    QLineEdit& Path_Text;
    widgets::AutoSizeLabel& Lang_label;
    QComboBox& Lang_Combo;
};

}  // namespace settings
