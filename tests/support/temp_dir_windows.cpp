#include "tests/support/temp_dir.h"

#include <windows.h>

#include <cwchar>
#include <random>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        wchar_t name[32];
        std::swprintf(name, 32, L"ov-test-%08x", random());
        const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
        // Made only where nothing has that name yet.
        if (::CreateDirectoryW(path.c_str(), nullptr)) {
            path_ = path;
            return;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    throw std::runtime_error("CreateDirectoryW failed");
}

// Windows deletes no file with the read-only attribute: the tests' lose it first.
TempDir::~TempDir() {
    std::error_code ignored;
    for (std::filesystem::recursive_directory_iterator entry(path_, ignored), end; entry != end;
         entry.increment(ignored)) {
        ::SetFileAttributesW(entry->path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
