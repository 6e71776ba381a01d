/*
 * Accepts a version 1 start-up request without an output record, and writes the token only on
 * success.
 */
#include "platform/gdiplus_startup.h"

namespace platform {

GpStatus GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input, void* output) {
    if (token == nullptr || input == nullptr || input->GdiplusVersion != 1 || output != nullptr) {
        return GpStatus::InvalidParameter;
    }
    *token = 1;
    return GpStatus::Ok;
}

}  // namespace platform
