#include "ini/temporary_file_linux.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace ini {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".tmp";

fs::path FolderOf(const fs::path& target) {
    return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

// Appended piece by piece: GCC 12 at -O3 (the release build) takes "." + name for an overlapping
// copy and warns.
std::string Prefix(const fs::path& target) {
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += '.';
    return prefix;
}

// The process id in a name of the form ".<name>.<pid>.<hex digits>.tmp", or nothing for any
// other name.
std::optional<pid_t> OwnerOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(kSuffix)) {
        return std::nullopt;
    }
    name = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size() ||
        name.find_first_not_of("0123456789abcdef.") != std::string_view::npos ||
        name.find('.', dot + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dot, pid);
    if (error != std::errc() || end != name.data() + dot || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

bool Runs(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// 64 bits from the kernel's random source, as 16 hex digits.
std::string RandomHex() {
    std::uint64_t bits = 0;
    while (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
        if (errno != EINTR) {
            std::random_device device;  // a kernel without getrandom
            bits = (std::uint64_t{device()} << 32) | device();
            break;
        }
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
    return hex;
}

}  // namespace

TemporaryFile::TemporaryFile(const fs::path& target) {
    // A name taken (by chance, or by a leftover of a process with a recycled id) is drawn again.
    for (int attempt = 0; attempt < 100 && !fd_.Valid(); ++attempt) {
        path_ = FolderOf(target) / (Prefix(target) + std::to_string(::getpid()) + "." +
                                    RandomHex() + std::string(kSuffix));
        // Owner only: the content is written before the file's own mode and owner are applied.
        fd_.Reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        error_ = fd_.Valid() ? 0 : errno;
        if (error_ != 0 && error_ != EEXIST) {
            break;
        }
    }
}

TemporaryFile::~TemporaryFile() {
    fd_.Close();
    if (error_ == 0 && !renamed_) {
        ::unlink(path_.c_str());
    }
}

bool TemporaryFile::RenameTo(const fs::path& target) {
    renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
    return renamed_;
}

bool TemporaryFile::RenameToNew(const fs::path& target) {
    renamed_ =
        ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
    if (!renamed_ && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without that rename: a second link is made only where there is no file.
        renamed_ = ::link(path_.c_str(), target.c_str()) == 0 && ::unlink(path_.c_str()) == 0;
    }
    return renamed_;
}

void RemoveStaleTemporaries(const fs::path& target) {
    const std::string prefix = Prefix(target);
    std::error_code error;
    fs::directory_iterator entries(FolderOf(target), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const auto pid = OwnerOf(entries->path().filename().string(), prefix);
        struct stat status {};
        if (pid && !Runs(*pid) && ::lstat(entries->path().c_str(), &status) == 0 &&
            S_ISREG(status.st_mode)) {
            ::unlink(entries->path().c_str());  // a read-only folder keeps it; nothing to report
        }
    }
}

}  // namespace ini
