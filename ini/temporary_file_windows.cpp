#include "ini/temporary_file_windows.h"

#include <bcrypt.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace ini {

namespace fs = std::filesystem;

namespace {

constexpr std::wstring_view kSuffix = L".tmp";

fs::path FolderOf(const fs::path& target) {
    return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

std::wstring Prefix(const fs::path& target) {
    return L"." + target.filename().wstring() + L".";
}

// The process id in a name of the form ".<name>.<pid>.<hex digits>.tmp", or nothing for any
// other name.
std::optional<DWORD> OwnerOf(std::wstring_view name, std::wstring_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(kSuffix)) {
        return std::nullopt;
    }
    name = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    const std::size_t dot = name.find(L'.');
    if (dot == std::wstring_view::npos || dot == 0 || dot + 1 == name.size() ||
        name.find_first_not_of(L"0123456789abcdef.") != std::wstring_view::npos ||
        name.find(L'.', dot + 1) != std::wstring_view::npos) {
        return std::nullopt;
    }
    const std::string digits(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(dot));
    DWORD pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid == 0) {
        return std::nullopt;
    }
    return pid;
}

bool Runs(DWORD pid) {
    const UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process.Valid()) {
        // No such process; one that exists but may not be looked at is taken as running.
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD code = 0;
    return !::GetExitCodeProcess(process.Get(), &code) || code == STILL_ACTIVE;
}

// 64 bits from the system's random number generator, as 16 hex digits.
std::wstring RandomHex() {
    std::uint64_t bits = 0;
    ::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&bits), sizeof bits,
                      BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    wchar_t hex[17];
    std::swprintf(hex, 17, L"%016llx", static_cast<unsigned long long>(bits));
    return hex;
}

}  // namespace

TemporaryFile::TemporaryFile(const fs::path& target) {
    // A name taken (by chance, or by a leftover of a process with a recycled id) is drawn again.
    for (int attempt = 0; attempt < 100 && !handle_.Valid(); ++attempt) {
        path_ = FolderOf(target) / (Prefix(target) + std::to_wstring(::GetCurrentProcessId()) +
                                    L"." + RandomHex() + std::wstring(kSuffix));
        handle_.Reset(::CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        error_ = handle_.Valid() ? ERROR_SUCCESS : ::GetLastError();
        if (error_ != ERROR_SUCCESS && error_ != ERROR_FILE_EXISTS) {
            break;
        }
    }
}

TemporaryFile::~TemporaryFile() {
    handle_.Close();
    if (error_ == ERROR_SUCCESS && !kept_) {
        ::DeleteFileW(path_.c_str());
    }
}

bool TemporaryFile::ReplaceOver(const fs::path& target) {
    handle_.Close();
    if (::ReplaceFileW(target.c_str(), path_.c_str(), nullptr, 0, nullptr, nullptr)) {
        kept_ = true;
        return true;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        // The old file has lost its name already: the copy is all that holds the settings now.
        kept_ = true;
        if (::MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
    }
    ::SetLastError(error);
    return false;
}

bool TemporaryFile::MoveToNew(const fs::path& target) {
    handle_.Close();
    kept_ = ::MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    return kept_;
}

void RemoveStaleTemporaries(const fs::path& target) {
    const std::wstring prefix = Prefix(target);
    std::error_code error;
    fs::directory_iterator entries(FolderOf(target), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const auto pid = OwnerOf(entries->path().filename().wstring(), prefix);
        std::error_code ignored;
        if (pid && !Runs(*pid) && entries->is_regular_file(ignored)) {
            ::DeleteFileW(
                entries->path().c_str());  // a read-only folder keeps it; nothing to report
        }
    }
}

}  // namespace ini
