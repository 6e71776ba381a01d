#pragma once

#include <string>

// Why a settings file could not be written, in words for the person who saves. Each platform
// turns its system's errors into these (write_failure_linux.h, write_failure_windows.h).
namespace ini {

enum class WriteError {
    kReadOnly,      // the file has no write permission bit
    kNoPermission,  // the user may not change the file or create one in its folder
    kReadOnlyDisk,  // the file system is mounted read-only
    kDiskFull,      // no room or no free inode left
    kTooLarge,      // the file is or would become larger than the size limit
    kNoFolder,      // the file's folder does not exist
    kNotAFile,      // a folder, pipe or dangling link stands where the file should be
    kUnstorable,    // the value or a name is text the file cannot hold
    kNoKey,         // the file, or the key to change in it, is not there
    kChanged,       // another program kept changing the file while it was saved
    kOverwritten,   // the file no longer held what the save wrote once it was written
    kNoMemory,      // the program ran out of memory
    kFailed,        // any other failure the system reported
};

struct WriteFailure {
    WriteError code;
    std::string reason;  // plain words: "the disk is full"
};

// The failure of a given kind with its usual words.
WriteFailure Failure(WriteError code);

}  // namespace ini
