#pragma once

#include <windows.h>

namespace widgets {

// A picture area used as a panel: a child window with a flat one-pixel border and the system's
// button-face ground that holds other controls. Their notifications (a button's click) go on to
// the panel's parent, and labels on it are drawn transparent (TransparentStatic). It takes the
// focus when clicked, and keeps the font set on it. It belongs to its parent window.
HWND CreatePanel(HWND parent, const RECT& rect, DWORD style);

}  // namespace widgets
