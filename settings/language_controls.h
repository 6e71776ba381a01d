#pragma once

#include "widgets/controls.h"

namespace settings {

// The window's controls that hold the language setting's only state: the game folder text and
// the status line, plus the drop-down the Save command reads.
struct LanguageControls {
    widgets::TextField& Path_Text;
    widgets::Label& Lang_label;
    widgets::DropDown& Lang_Combo;
};

}  // namespace settings
