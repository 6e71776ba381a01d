#pragma once

#include <QWidget>

class QPushButton;

namespace widgets {
class AutoSizeLabel;
class DropDownList;
class PathField;
class PictureBox;
}  // namespace widgets

// Form1's controls as stored: kinds, positions, sizes, fonts and tab order.
namespace form1_layout {

// A fixed single-line border with the close box and the window menu, no maximise or minimise.
inline constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowCloseButtonHint;

inline constexpr int kClientWidth = 328;   // 4920 twips
inline constexpr int kClientHeight = 196;  // 2940 twips

struct Controls {
    widgets::PathField* Path_Text;
    QWidget* Picture2;
    QPushButton* Command1;
    widgets::DropDownList* Lang_Combo;
    widgets::AutoSizeLabel* Name_Label;
    widgets::AutoSizeLabel* Label2;
    widgets::AutoSizeLabel* Lang_label;
    widgets::PictureBox* Picture1;
};

// Sizes the window and creates its controls, in the stored order; the window owns them.
Controls Create(QWidget& form);

}  // namespace form1_layout
