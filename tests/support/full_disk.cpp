/*
 * Mounts a small tmpfs and then takes away its free blocks, its free inodes or the right to write.
 * A failed mount is only noted in mounted_, so ask Mounted before Fill, whose loops rely on the
 * small disk being there.
 */
#include "tests/support/full_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

namespace testing_support {

FullDisk::FullDisk(const std::filesystem::path& folder) : folder_(folder) {
    std::filesystem::create_directories(folder);
    mounted_ =
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,nr_inodes=64,mode=0755") == 0;
}

FullDisk::~FullDisk() {
    // MNT_DETACH takes the disk off the folder even while a file on it is still open.
    if (mounted_) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
}

void FullDisk::Fill(Shortage shortage) const {
    if (shortage == Shortage::kNoWrites) {
        ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
        return;
    }
    if (shortage == Shortage::kNoRoom) {
        const int fd = ::open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string block(4096, 'x');
        // A short write still counts as progress; the loop ends once nothing more fits.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        return;
    }
    // Empty files use up inodes but no data blocks. The first open that fails ends the loop,
    // before 64 files, as the disk's root folder has an inode too.
    for (int i = 0;; ++i) {
        const int fd =
            ::open((folder_ / (".f" + std::to_string(i))).c_str(), O_WRONLY | O_CREAT, 0600);
        if (fd < 0) {
            return;
        }
        ::close(fd);
    }
}

}  // namespace testing_support
