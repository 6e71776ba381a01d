#pragma once

// GDI+'s header needs the Windows and COM types declared before it.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

namespace imaging {

// GDI+ started for the process, as every drawing needs it, and shut down with the object: GDI+
// version 1, no debug callback, its own background thread running, external codecs allowed, no
// output record asked for. The program holds one for the life of the process.
class GdiplusSession {
public:
    GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    ~GdiplusSession();

    // What GdiplusStartup answered (Ok, 0, when GDI+ runs).
    Gdiplus::Status Status() const { return status_; }

private:
    ULONG_PTR token_ = 0;
    Gdiplus::Status status_;
};

}  // namespace imaging
