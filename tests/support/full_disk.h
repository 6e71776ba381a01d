#pragma once

#include <filesystem>

namespace testing_support {

// A small tmpfs (256 KiB, 64 inodes, mode 0755) mounted on a folder, made when missing, for the
// life of the object: a disk a test can fill up to the brim once its files are there. Mounting
// needs root; see Mounted.
class FullDisk {
public:
    enum class Shortage { kNoRoom, kNoInodes, kNoWrites };

    explicit FullDisk(const std::filesystem::path& folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Mounted() const { return mounted_; }

    // Takes every free block or every free inode, or mounts the disk again read-only.
    void Fill(Shortage shortage) const;

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace testing_support
