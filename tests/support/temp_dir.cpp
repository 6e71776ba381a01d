/*
 * Writes and reads test files byte for byte, without line end conversion, and lists a folder in an
 * order that tests can compare.
 */
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace testing_support {

std::filesystem::path TempDir::Write(std::string_view relative, std::string_view bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // An existing file is replaced. The stream closes as the method returns, so the caller finds
    // the bytes written out.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    // A file that did not open adds nothing here, which leaves the text empty.
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // Looks at one level only and throws when the folder cannot be opened. The iterator promises
    // no order, hence the sort.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
