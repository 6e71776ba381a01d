#pragma once

#include <windows.h>

#include <memory>

#include "widgets/windows/combo_list.h"
#include "widgets/windows/edit_field.h"
#include "widgets/windows/gdi_font.h"
#include "widgets/windows/picture_box.h"
#include "widgets/windows/static_label.h"

// Form1's controls as stored, over Win32: kinds, positions, sizes, fonts and tab order.
namespace form1_layout {

// A fixed single-line border with the close box and the window menu, no maximise or minimise.
inline constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

inline constexpr int kClientWidth = 4920;   // twips
inline constexpr int kClientHeight = 2940;  // twips

// Stored sizes are twips (1/1440 inch), turned into pixels with the screen's density: 15 twips
// a pixel at 96 dots per inch.
int Px(int twips);

// The fonts of the window and of the controls that have their own; the controls hold them, so
// they must outlive the window.
struct Fonts {
    // The window's: the button, the list, the labels and Picture2 take it. A fixed-pitch face
    // stands in where Lucida Console is missing.
    widgets::GdiFont window{L"Lucida Console", 9, ANSI_CHARSET, FIXED_PITCH | FF_MODERN};
    widgets::GdiFont pathText{L"Tahoma", 8.25, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS};
    widgets::GdiFont picture1{L"MS Sans Serif", 8.25, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS};
};

// The controls, in the order they are created; they belong to the window (the objects here
// only act on them), but for Picture1, whose object owns its image.
struct Controls {
    std::unique_ptr<widgets::EditField> Path_Text;
    HWND Picture2 = nullptr;
    HWND Command1 = nullptr;
    std::unique_ptr<widgets::ComboList> Lang_Combo;
    std::unique_ptr<widgets::StaticLabel> Name_Label;
    std::unique_ptr<widgets::StaticLabel> Label2;
    std::unique_ptr<widgets::StaticLabel> Lang_label;
    std::unique_ptr<widgets::PictureBox> Picture1;
};

// The outer size of a window of kWindowStyle whose client area is the stored one.
SIZE WindowSize();

// Creates the controls on the window form, in the stored order, nothing selected in the list.
Controls Create(HWND form, const Fonts& fonts);

}  // namespace form1_layout
