#pragma once

#include <windows.h>

#include "ini/write_failure.h"

namespace ini {

// The failure a Win32 error code (GetLastError) stands for; a permission error names what was
// refused ("file" or "folder").
WriteFailure FailureFromWin32Error(DWORD error, const char* what = "file");

}  // namespace ini
