#include "widgets/windows/gdi_font.h"

#include <cmath>
#include <cwchar>

namespace widgets {
namespace {

// A size in points as a character height in the screen's pixels (negative: the height of the
// characters, not of their cells), as the system's font dialog gives it.
LONG CharacterHeight(double points) {
    HDC screen = ::GetDC(nullptr);
    const int dotsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return -std::lround(points * dotsPerInch / 72.0);
}

}  // namespace

GdiFont::GdiFont(const wchar_t* face, double points, BYTE charset, BYTE pitchAndFamily) {
    LOGFONTW font{};
    font.lfHeight = CharacterHeight(points);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = pitchAndFamily;
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    font_ = ::CreateFontIndirectW(&font);
}

GdiFont::~GdiFont() {
    ::DeleteObject(font_);
}

void SetFont(HWND control, const GdiFont& font) {
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
}

}  // namespace widgets
