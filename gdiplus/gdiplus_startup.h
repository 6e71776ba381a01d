#pragma once

#include <cstdint>

#include "gdiplus/gdiplus_types.h"

namespace platform {

// The graphics start-up record; the values the program hands over are the defaults.
struct GdiplusStartupInput {
    std::uint32_t GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    std::int32_t SuppressBackgroundThread = 0;
    std::int32_t SuppressExternalCodecs = 0;
};

// Starts the drawing layer; token identifies this start. No output record is asked for. Until
// a start, every drawing call fails with GdiplusNotInitialized.
GpStatus GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input, void* output);

// Ends the start that token identifies.
void GdiplusShutdown(std::uintptr_t token);

// Whether a start is in force.
bool GdiplusStarted();

}  // namespace platform
