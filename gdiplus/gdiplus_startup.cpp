/*
 * Keeps one count of the starts in force: a valid start raises it and returns the new count as
 * token, a shutdown with any nonzero token lowers it, never below zero.
 */
#include "gdiplus/gdiplus_startup.h"

namespace platform {
namespace {

int& Starts() {
    static int starts = 0;
    return starts;
}

}  // namespace

GpStatus GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input, void* output) {
    if (token == nullptr || input == nullptr || input->GdiplusVersion != 1 || output != nullptr) {
        return GpStatus::InvalidParameter;
    }
    *token = static_cast<std::uintptr_t>(++Starts());
    return GpStatus::Ok;
}

void GdiplusShutdown(std::uintptr_t token) {
    if (token != 0 && Starts() > 0) {
        --Starts();
    }
}

bool GdiplusStarted() {
    return Starts() > 0;
}

}  // namespace platform
