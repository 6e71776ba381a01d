#include "ini/write_failure_windows.h"

#include <string>

#include "ini/ini_utf16.h"

namespace ini {

namespace {

// The system's own words for an error, without the full stop and line break at their end.
std::string SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::u16string message(buffer, buffer + length);
    ::LocalFree(buffer);
    while (!message.empty() && (message.back() == u'\r' || message.back() == u'\n' ||
                                message.back() == u'.' || message.back() == u' ')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : Utf16ToUtf8(message);
}

}  // namespace

WriteFailure FailureFromWin32Error(DWORD error, const char* what) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
            return {WriteError::kNoPermission,
                    std::string("you do not have permission to change the ") + what};
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return {WriteError::kFailed, "another program is using the file"};
        case ERROR_WRITE_PROTECT:
            return Failure(WriteError::kReadOnlyDisk);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return Failure(WriteError::kDiskFull);
        case ERROR_FILE_TOO_LARGE:
            return Failure(WriteError::kTooLarge);
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return Failure(WriteError::kNoFolder);
        case ERROR_DIRECTORY:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
            return Failure(WriteError::kNotAFile);
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return Failure(WriteError::kNoMemory);
        default:
            return {WriteError::kFailed,
                    "the system could not write the file (" + SystemMessage(error) + ")"};
    }
}

}  // namespace ini
