/*
 * Ties GDI+ to an object's lifetime: the constructor keeps the startup status and token, and the
 * destructor shuts down only a start that succeeded.
 */
#include "imaging/gdiplus_session_windows.h"

namespace imaging {

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    status_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr);
}

GdiplusSession::~GdiplusSession() {
    if (status_ == Gdiplus::Ok) {
        Gdiplus::GdiplusShutdown(token_);
    }
}

}  // namespace imaging
