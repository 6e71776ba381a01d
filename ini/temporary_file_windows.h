#pragma once

#include <windows.h>

#include <filesystem>

#include "ini/unique_handle_windows.h"

namespace ini {

// A temporary copy beside a file, named ".<name>.<process id>.<random>.tmp" and made only where
// no file has that name (CREATE_NEW): the process id lets a later save tell whether the process
// that made it still runs, and 64 random bits make the name one that no one who can write in the
// folder can take first. Open to this process alone while it fills; deleted when it goes unless
// it took the file's place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Valid() const { return handle_.Valid(); }
    DWORD Error() const { return error_; }  // why it could not be created
    HANDLE Handle() const { return handle_.Get(); }
    const std::filesystem::path& Path() const { return path_; }
    bool Close() { return handle_.Close(); }

    // Takes the place of target with ReplaceFileW, which gives it target's attributes, security
    // descriptor and streams. Closed first. When the replace gets as far as removing target but
    // not further, the copy is moved to target's name; failing that it stays, under its own name,
    // rather than take the new content with it. False, with the last error set, when target
    // keeps its old content.
    bool ReplaceOver(const std::filesystem::path& target);
    // Takes target's name where there is no file of that name; fails with ERROR_ALREADY_EXISTS
    // where there is. Closed first.
    bool MoveToNew(const std::filesystem::path& target);

private:
    std::filesystem::path path_;
    UniqueHandle handle_;
    DWORD error_ = ERROR_SUCCESS;
    bool kept_ = false;
};

// Removes the temporary files beside target that processes which no longer run left behind (a
// crash or a kill mid-save); those of running processes are left alone.
void RemoveStaleTemporaries(const std::filesystem::path& target);

}  // namespace ini
