#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes bytes to a file below the folder, making its parent folders; returns its path.
    std::filesystem::path Write(std::string_view relative, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// The whole content of a file, or an empty text when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);

// The names in a folder, sorted: what a save left beside the settings file.
std::vector<std::string> Listing(const std::filesystem::path& folder);

}  // namespace testing_support
