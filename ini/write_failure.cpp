#include "ini/write_failure.h"

#include <string>

#include "ini/ini_file.h"

namespace ini {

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

}  // namespace ini
