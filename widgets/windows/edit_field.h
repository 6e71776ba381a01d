#pragma once

#include <windows.h>

#include "widgets/controls.h"

namespace widgets {

// A single-line EDIT control holding a path as UTF-8 text, which the control keeps as UTF-16.
// The control belongs to its parent window.
class EditField : public TextField {
public:
    // Makes the control, as a child of parent at rect, with the style given besides.
    EditField(HWND parent, const RECT& rect, DWORD style);

    HWND Handle() const { return edit_; }

    std::string Text() const override;
    void SetText(std::string_view text) override;

private:
    HWND edit_;
};

}  // namespace widgets
