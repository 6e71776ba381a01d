#include "ini/file_identity_linux.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace ini {

namespace {

constexpr mode_t kModeBits = 07777;

// The names of the file's extended attributes, or nothing when they cannot be listed. A file
// system without extended attributes has none.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
        }
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE) {
            continue;  // it grew meanwhile
        }
        if (got < 0) {
            return std::nullopt;
        }
        std::vector<std::string> names;
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            names.emplace_back(list.c_str() + at);
            at += names.back().size() + 1;
        }
        return names;
    }
}

std::optional<std::string> AttributeValue(int fd, const std::string& name) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
}

// Copies every extended attribute of from that to lacks or holds otherwise, and removes those
// that to has and from has not (a folder's default ACL gives a new file one of its own).
bool CopyAttributes(int from, int to) {
    const auto wanted = AttributeNames(from);
    const auto present = AttributeNames(to);
    if (!wanted || !present) {
        return false;
    }
    for (const std::string& name : *wanted) {
        const auto value = AttributeValue(from, name);
        if (!value) {
            return false;
        }
        if (AttributeValue(to, name) != value &&
            ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) {
            return false;
        }
    }
    for (const std::string& name : *present) {
        if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
            ::fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    return true;
}

bool SameOwner(int fd, const struct stat& old) {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

bool SameMode(int fd, const struct stat& old) {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && (now.st_mode & kModeBits) == (old.st_mode & kModeBits);
}

}  // namespace

bool KeepIdentity(int from, const struct stat& old, int to) {
    if (!SameOwner(to, old) && ::fchown(to, old.st_uid, old.st_gid) != 0) {
        // Only root gives a file away; a member of the file's group may still set the group.
        [[maybe_unused]] const int ignored = ::fchown(to, static_cast<uid_t>(-1), old.st_gid);
    }
    if (!SameOwner(to, old) || ::fchmod(to, old.st_mode & kModeBits) != 0) {
        return false;
    }
    // Setting an ACL rewrites the mode from it (and may drop setgid): checked after.
    return CopyAttributes(from, to) && SameMode(to, old) && SameOwner(to, old);
}

}  // namespace ini
