#pragma once

#include <windows.h>

namespace widgets {

// A GDI font of a face and a size in points, normal weight, made for the screen's density;
// deleted with the object. The controls it is set on must be gone, or given another font, first.
class GdiFont {
public:
    GdiFont(const wchar_t* face, double points, BYTE charset, BYTE pitchAndFamily);
    GdiFont(const GdiFont&) = delete;
    GdiFont& operator=(const GdiFont&) = delete;
    ~GdiFont();

    HFONT Get() const { return font_; }

private:
    HFONT font_;
};

// Sets a control's font and has it redrawn.
void SetFont(HWND control, const GdiFont& font);

}  // namespace widgets
