#include "ini/write_failure.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "ini/ini_file.h"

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

WriteFailure Failure(WriteError code) {
    switch (code) {
        case WriteError::kReadOnly:
            return {code, "the file is read-only"};
        case WriteError::kNoPermission:
            return {code, "you do not have permission to change the file"};
        case WriteError::kReadOnlyDisk:
            return {code, "the disk holding the file is read-only"};
        case WriteError::kDiskFull:
            return {code, "the disk is full"};
        case WriteError::kTooLarge:
            return {code, "the file is too large (the limit is " +
                              std::to_string(kMaxSettingsFileSize / (1024 * 1024)) + " MiB)"};
        case WriteError::kNoFolder:
            return {code, "the folder of the file does not exist"};
        case WriteError::kNotAFile:
            return {code, "the path does not name an ordinary file"};
        case WriteError::kUnstorable:
            return {code, "the text cannot be stored in the file"};
        case WriteError::kNoKey:
            return {code, "the file no longer holds the setting"};
        case WriteError::kChanged:
            return {code, "another program kept changing the file meanwhile"};
        case WriteError::kOverwritten:
            return {code, "another program changed the file while it was being saved"};
        case WriteError::kNoMemory:
            return {code, "there is not enough memory"};
        case WriteError::kFailed:
            break;
    }
    return {WriteError::kFailed, "the system could not write the file"};
}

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
