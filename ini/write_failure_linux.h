#pragma once

#include <sys/types.h>

#include "ini/write_failure.h"

namespace ini {

// The failure a system error number stands for. A permission error names what was refused
// ("file" or "folder") and its owner, by user name when the owner has one.
WriteFailure FailureFromErrno(int error, uid_t owner, const char* what = "file");

}  // namespace ini
