#pragma once

#include <filesystem>

#include "ini/unique_fd_linux.h"

namespace ini {

// A temporary copy beside a file, named ".<name>.<process id>.<random>.tmp": the process id lets
// a later save tell whether the process that made it still runs, and 64 random bits make the
// name one that no one who can write in the folder can take first (and so push every save onto
// another path). Created readable by its owner alone; removed when it goes unless it was renamed
// into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Valid() const { return fd_.Valid(); }
    int Error() const { return error_; }  // why it could not be created
    int Fd() const { return fd_.Get(); }
    const std::filesystem::path& Path() const { return path_; }
    bool Close() { return fd_.Close(); }
    bool RenameTo(const std::filesystem::path& target);
    // The same where target does not exist; fails with EEXIST where it does.
    bool RenameToNew(const std::filesystem::path& target);

private:
    std::filesystem::path path_;
    UniqueFd fd_;
    int error_ = 0;
    bool renamed_ = false;
};

// Removes the temporary files beside target that processes which no longer run left behind (a
// crash or a kill mid-save); those of running processes are left alone.
void RemoveStaleTemporaries(const std::filesystem::path& target);

}  // namespace ini
