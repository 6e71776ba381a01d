#include "ini/write_failure_linux.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace ini {

namespace {

std::string UserName(uid_t uid) {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return found->pw_name;
    }
    return "user " + std::to_string(uid);
}

}  // namespace

WriteFailure FailureFromErrno(int error, uid_t owner, const char* what) {
    switch (error) {
        case EACCES:
        case EPERM:
            return {WriteError::kNoPermission,
                    std::string("you do not have permission to change the ") + what +
                        ", which belongs to " + UserName(owner)};
        case EROFS:
            return Failure(WriteError::kReadOnlyDisk);
        case ENOSPC:
        case EDQUOT:
            return Failure(WriteError::kDiskFull);
        case EFBIG:
            return Failure(WriteError::kTooLarge);
        case ENOENT:
            return Failure(WriteError::kNoFolder);
        case EISDIR:
        case ENXIO:
        case ELOOP:
            return Failure(WriteError::kNotAFile);
        case ENOMEM:
            return Failure(WriteError::kNoMemory);
        default:
            return {WriteError::kFailed, "the system could not write the file (" +
                                             std::string(std::strerror(error)) + ")"};
    }
}

}  // namespace ini
