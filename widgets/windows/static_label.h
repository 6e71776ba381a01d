#pragma once

#include <windows.h>

#include "widgets/controls.h"

namespace widgets {

// A STATIC control that takes the size of its caption in its font, shown as plain text (an
// ampersand is no mnemonic). It paints no ground of its own when its parent answers
// WM_CTLCOLORSTATIC with a hollow brush (see TransparentStatic). The control belongs to its
// parent window; its tooltip window to the parent's top-level window.
class StaticLabel : public Label {
public:
    // Makes the control as a child of parent, its top-left corner at (left, top).
    StaticLabel(HWND parent, int left, int top, HFONT font, std::string_view caption);

    HWND Handle() const { return label_; }

    std::string Caption() const override;
    void SetCaption(std::string_view caption) override;
    void SetToolTip(std::string_view text) override;
    // Through the system's accessibility annotations, where the system has them.
    void SetDescription(std::string_view text) override;

private:
    void FitToCaption();

    HWND label_;
    HWND toolTip_ = nullptr;
};

// What a parent of transparent labels answers to WM_CTLCOLORSTATIC: their text in the
// window-text colour on no ground, so that the parent's own shows through.
LRESULT TransparentStatic(HDC dc);

}  // namespace widgets
