#pragma once

#include <windows.h>

#include "widgets/controls.h"

namespace widgets {

// A COMBOBOX that takes no typed text (a drop-down list), its items in the order added. The
// control belongs to its parent window.
class ComboList : public DropDown {
public:
    // Makes the control as a child of parent: its selection field at rect, its list below it
    // as high as visibleItems items; nothing selected.
    ComboList(HWND parent, const RECT& rect, int visibleItems, HFONT font);

    HWND Handle() const { return combo_; }

    void AddItem(std::string_view item);
    // The text of the selected item; empty when none is selected.
    std::string Text() const override;
    // Selects the item whose text is exactly text, case included; none when no item has it.
    void SetText(std::string_view text) override;

private:
    void FitField(int height);
    std::wstring ItemText(LRESULT index) const;

    HWND combo_;
};

}  // namespace widgets
