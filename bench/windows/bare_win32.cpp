// The bare Win32 program that bench/windows/compare_wine.sh measures the tool against: the same
// frame's work with nothing around it. One window of the tool's style and client size holds a
// 320 x 97 picture with a one-pixel border, whose 318 x 95 drawing area is a DIB section; every
// frame runs the same 400-star pass into it with SetPixelV, reloads the logo from the program's
// resources on about every other frame and blends it over the stars through GDI+'s flat
// interface with a random opacity, then copies the picture to the screen with BitBlt, and waits
// in MsgWaitForMultipleObjectsEx until the tick count passes the frame's start by 5 ms. No
// controls, no settings, no tune.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdlib>
#include <cstring>

#include "intro/starfield.h"
#include "win32/device_context_windows.h"
#include "win32/random.h"

namespace {

constexpr int kClientWidth = 328;
constexpr int kClientHeight = 196;
constexpr int kWidth = 318;
constexpr int kHeight = 95;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

HWND picture = nullptr;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ::ExitProcess(0);
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeWindow() {
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof kind;
    kind.lpfnWndProc = WindowProc;
    kind.hInstance = ::GetModuleHandleW(nullptr);
    kind.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    kind.lpszClassName = L"BareWin32Frame";
    ::RegisterClassExW(&kind);
    RECT outer{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    HWND window =
        ::CreateWindowExW(0, kind.lpszClassName, L"Bare Win32 frame", kStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
                          nullptr, nullptr, kind.hInstance, nullptr);
    picture = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 4, 4,
                                kWidth + 2, kHeight + 2, window, nullptr, kind.hInstance, nullptr);
    ::ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

// The logo decoded from a copy of its resource's bytes, through a stream over them.
Gdiplus::GpBitmap* LoadLogo() {
    HRSRC found = ::FindResourceW(nullptr, L"PNG", L"PNG");
    const DWORD size = ::SizeofResource(nullptr, found);
    HGLOBAL bytes = ::GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(::GlobalLock(bytes), ::LockResource(::LoadResource(nullptr, found)), size);
    ::GlobalUnlock(bytes);
    IStream* stream = nullptr;
    ::CreateStreamOnHGlobal(bytes, TRUE, &stream);
    Gdiplus::GpBitmap* logo = nullptr;
    Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &logo);
    stream->Release();
    return logo;
}

// The logo centred on the picture's outer size, its non-grey pixels' opacity scaled by alpha.
void DrawLogo(HDC dc, Gdiplus::GpBitmap* logo, float alpha) {
    using namespace Gdiplus::DllExports;
    Gdiplus::GpGraphics* graphics = nullptr;
    if (GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok) {
        return;
    }
    Gdiplus::GpImageAttributes* attributes = nullptr;
    GdipCreateImageAttributes(&attributes);
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i) {
        matrix.m[i][i] = 1.0f;
    }
    matrix.m[3][3] = alpha;
    GdipSetImageAttributesColorMatrix(attributes, Gdiplus::ColorAdjustTypeBitmap, TRUE, &matrix,
                                      &matrix, Gdiplus::ColorMatrixFlagsSkipGrays);
    UINT width = 0, height = 0;
    GdipGetImageWidth(logo, &width);
    GdipGetImageHeight(logo, &height);
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    GdipDrawImageRectRectI(graphics, logo, 160 - w / 2, 48 - h / 2, w, h, 0, 0, w, h,
                           Gdiplus::UnitPixel, attributes, nullptr, nullptr);
    GdipDisposeImageAttributes(attributes);
    GdipDeleteGraphics(graphics);
}

void Refresh(const win32::DibImage& image) {
    HDC screen = ::GetDC(picture);
    ::BitBlt(screen, 0, 0, kWidth, kHeight, const_cast<win32::DibImage&>(image).hDC().Get(), 0, 0,
             SRCCOPY);
    ::ReleaseDC(picture, screen);
}

void Pump() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    MakeWindow();
    win32::DibImage image(kWidth, kHeight, RGB(0, 0, 0));
    win32::Randomize();
    intro::SetUpStars({kWidth, kHeight});
    Gdiplus::GpBitmap* logo = nullptr;
    for (;;) {
        const ULONGLONG frameStart = ::GetTickCount64();
        intro::StarPass(image.hDC());
        win32::Randomize();
        const float alpha = win32::Rnd();
        if (win32::Rnd() <= 0.5f) {
            if (logo != nullptr) {
                Gdiplus::DllExports::GdipDisposeImage(logo);
            }
            logo = LoadLogo();
        }
        if (logo != nullptr) {
            DrawLogo(image.hDC().Get(), logo, alpha);
        }
        Refresh(image);
        do {
            const ULONGLONG now = ::GetTickCount64();
            const DWORD wait = now > frameStart + 5 ? 0 : static_cast<DWORD>(frameStart + 6 - now);
            ::MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            Pump();
        } while (::GetTickCount64() <= frameStart + 5);
    }
}
