#pragma once

#include <cstdint>

namespace platform {

// The graphics start-up record; the values the program hands over are the defaults.
struct GdiplusStartupInput {
    std::uint32_t GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    std::int32_t SuppressBackgroundThread = 0;
    std::int32_t SuppressExternalCodecs = 0;
};

enum class GpStatus : std::int32_t { Ok = 0, GenericError = 1, InvalidParameter = 2 };

// Starts the drawing layer; token identifies this start. No output record is asked for.
GpStatus GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input, void* output);

}  // namespace platform
