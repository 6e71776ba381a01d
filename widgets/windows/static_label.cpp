/*
 * Keeps a STATIC control as large as its caption. The control's window text is the only copy of
 * the caption: SetCaption writes it, and FitToCaption reads it back, measures it, resizes the
 * control and has the parent repaint. The tooltip window is made when a tip is first set, and the
 * description is handed to the system's accessibility service.
 */
#include "widgets/windows/static_label.h"

#include <commctrl.h>
#include <objbase.h>
#include <oleacc.h>

#include "widgets/windows/com_scope.h"
#include "widgets/windows/wide_text.h"

namespace widgets {
namespace {

// The size the caption takes in the control's font: its width, and the height of a line.
SIZE CaptionSize(HWND label, const std::wstring& caption) {
    HDC dc = ::GetDC(label);
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0));
    // A control without a font of its own answers null and draws in the system font, so that is
    // the one to measure with.
    HGDIOBJ previous = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    // The line height doesn't depend on the text, so an empty caption has no width but keeps its
    // full height.
    size.cy = metrics.tmHeight;
    ::SelectObject(dc, previous);
    ::ReleaseDC(label, dc);
    return size;
}

// A RECT has the layout of two POINTs, so one call with a count of 2 converts both corners from
// screen to parent coordinates.
RECT RectInParent(HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

// The font must be set before the caption, because SetCaption measures in it. Without SS_NOTIFY
// the mouse would pass through to the parent and the tooltip would not appear.
StaticLabel::StaticLabel(HWND parent, int left, int top, HFONT font, std::string_view caption)
    : label_(::CreateWindowExW(
          0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY,
          left, top, 0, 0, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr)) {
    ::SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetCaption(caption);
}

std::string StaticLabel::Caption() const {
    return Utf8Text(WideWindowText(label_));
}

void StaticLabel::SetCaption(std::string_view caption) {
    ::SetWindowTextW(label_, WideText(caption).c_str());
    FitToCaption();
}

// Resizes the control to its caption. It paints no ground, so the parent repaints where the old
// caption was, and the control its new one over that.
void StaticLabel::FitToCaption() {
    const SIZE size = CaptionSize(label_, WideWindowText(label_));
    // Taken before the resize, which would lose the old area.
    RECT before = RectInParent(label_);
    ::SetWindowPos(label_, nullptr, 0, 0, size.cx, size.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT after = RectInParent(label_);
    // When a caption shrinks from 80 to 50 pixels, the union is still 80 wide, so the parent
    // clears the 30 that the label no longer covers. On the first call the old area is empty and
    // adds nothing.
    RECT both{};
    ::UnionRect(&both, &before, &after);
    ::RedrawWindow(::GetParent(label_), &both, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void StaticLabel::SetToolTip(std::string_view text) {
    std::wstring tip = WideText(text);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes the whole control the tool, so no rectangle needs updating when the label
    // changes size. TTF_SUBCLASS lets the tooltip watch the mouse without messages being relayed
    // to it.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(label_);
    // Together with hwnd this identifies the tool, so both must be the same in later calls for the
    // text update to find it.
    tool.uId = reinterpret_cast<UINT_PTR>(label_);
    tool.lpszText = tip.data();
    if (toolTip_ == nullptr) {
        // Registers the tooltip class, which must exist before the window is made.
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&classes);
        toolTip_ = ::CreateWindowExW(
            WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
            ::GetAncestor(label_, GA_ROOT), nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        // A file's path can be long: the tip wraps at the screen's width rather than run off it.
        ::SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXSCREEN));
        return;
    }
    ::SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void StaticLabel::SetDescription(std::string_view text) {
    const ComScope com;
    IAccPropServices* services = nullptr;
    // Without the service the label simply goes without a description; the caller is not told.
    if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
        return;
    }
    services->SetHwndPropStr(label_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_DESCRIPTION, WideText(text).c_str());
    services->Release();
}

// The brush is a stock object, so it can be returned for each message and nobody has to delete it.
LRESULT TransparentStatic(HDC dc) {
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(::GetStockObject(HOLLOW_BRUSH));
}

}  // namespace widgets
