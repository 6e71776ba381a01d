/*
 * Probes the settings file first and its folder second without writing anything; the first
 * obstacle found gives the clause, and a general one is left when none is.
 */
#include "app/write_failure.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ini/ini_file.h"

namespace write_failure {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// The folder's side: missing, not writable, or full.
std::string FolderReason(const fs::path& folder) {
    // A bare file name has an empty parent path, which stat would reject, so the current directory
    // stands in.
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    struct stat status {};
    if (::stat(where.c_str(), &status) != 0) {
        return "the folder " + where.string() + " is not there";
    }
    if (::access(where.c_str(), W_OK) != 0) {
        return "cannot write in the folder " + where.string() + ": " + ErrnoText(errno);
    }
    struct statvfs space {};
    // f_bavail counts the blocks open to unprivileged users, so it can be zero while reserved
    // blocks remain.
    if (::statvfs(where.c_str(), &space) == 0 && space.f_bavail == 0) {
        return ErrnoText(ENOSPC);
    }
    return "the write failed";
}

}  // namespace

std::string ReasonFor(const fs::path& settingsFile) {
    const auto resolved = platform::ini::ResolveIgnoringCase(settingsFile);
    if (!resolved) {
        return "the folder " + settingsFile.parent_path().string() + " is not there";
    }
    struct stat status {};
    // A file that does not exist yet, or that passes these checks, leaves the folder to explain
    // the failure.
    if (::stat(resolved->c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) {
            return "it is not a regular file";
        }
        // Mode 0444 stops here; 0644 under another owner goes on to access, which gives the
        // system's reason.
        if ((status.st_mode & 0222) == 0) {
            return "the file is read-only";
        }
        if (::access(resolved->c_str(), W_OK) != 0) {
            return ErrnoText(errno);
        }
    }
    return FolderReason(resolved->parent_path());
}

}  // namespace write_failure
