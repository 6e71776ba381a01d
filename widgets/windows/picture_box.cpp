/*
 * Shows an off-screen image in a child window. The constructor passes the object's address to the
 * window, and WindowProc stores it on WM_NCCREATE and sends later messages to Handle. The image is
 * made after the window, because its size comes from the client area, so early messages can find
 * the object without an image. Either the window or the object may go first.
 */
#include "widgets/windows/picture_box.h"

namespace widgets {
namespace {

constexpr const wchar_t* kClassName = L"OstrevanePictureBox";

// The procedure is a parameter because it is a private member, which this free function may not
// name.
ATOM RegisterPictureBoxClass(WNDPROC procedure) {
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof kind;
    kind.lpfnWndProc = procedure;
    kind.hInstance = ::GetModuleHandleW(nullptr);
    kind.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    kind.lpszClassName = kClassName;
    return ::RegisterClassExW(&kind);
}

}  // namespace

PictureBox::PictureBox(HWND parent, const RECT& rect, COLORREF background, DWORD style) {
    static const ATOM registered = RegisterPictureBoxClass(&PictureBox::WindowProc);
    (void)registered;
    window_ = ::CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_BORDER | style, rect.left,
                                rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                nullptr, ::GetModuleHandleW(nullptr), this);
    // The client area leaves out the border: an outer size of 102 by 52 with one-pixel borders
    // gives an image of 100 by 50.
    RECT inside{};
    ::GetClientRect(window_, &inside);
    image_.emplace(inside.right, inside.bottom, background);
}

PictureBox::~PictureBox() {
    // Null when the window has already been destroyed with its parent.
    if (window_ != nullptr) {
        ::DestroyWindow(window_);
    }
}

SIZE PictureBox::OuterSize() const {
    RECT outer{};
    ::GetWindowRect(window_, &outer);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// Copies the whole image at once, without waiting for a WM_PAINT.
void PictureBox::Refresh() {
    HDC screen = ::GetDC(window_);
    ::BitBlt(screen, 0, 0, image_->Width(), image_->Height(), image_->hDC().Get(), 0, 0, SRCCOPY);
    ::ReleaseDC(window_, screen);
}

void PictureBox::Paint() {
    PAINTSTRUCT paint{};
    HDC screen = ::BeginPaint(window_, &paint);
    // The image may not exist yet while the constructor runs. BeginPaint and EndPaint are called
    // all the same, because otherwise the area would stay invalid and WM_PAINT would keep coming.
    if (image_) {
        const RECT& area = paint.rcPaint;
        ::BitBlt(screen, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 image_->hDC().Get(), area.left, area.top, SRCCOPY);
    }
    ::EndPaint(window_, &paint);
}

LRESULT CALLBACK PictureBox::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* box =
            static_cast<PictureBox*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // CreateWindowExW has not returned yet, and Handle needs window_ for the messages that
        // arrive before it does.
        box->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box));
    }
    auto* box = reinterpret_cast<PictureBox*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (box == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    // The last message the window gets. Clearing both links keeps the destructor from destroying
    // the window again. When the destructor itself started this, the members still exist.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        box->window_ = nullptr;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return box->Handle(message, wParam, lParam);
}

LRESULT PictureBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the image covers the whole drawing area
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            ::SetFocus(window_);
            return 0;
        case WM_SETFONT:
            // Only the handle is kept: the box doesn't delete the font, so its owner must keep it
            // alive while it is in use.
            font_ = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        default:
            return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace widgets
