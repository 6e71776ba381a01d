#pragma once

#include <objbase.h>

namespace widgets {

// COM on this thread, in a single-threaded apartment as the shell's dialogs need it, for as long
// as the object lives; where the thread is in one already, it only counts one more use.
class ComScope {
public:
    ComScope() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        if (SUCCEEDED(result_)) {
            ::CoUninitialize();
        }
    }

private:
    HRESULT result_;
};

}  // namespace widgets
