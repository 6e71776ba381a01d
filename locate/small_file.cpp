#include "locate/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace locate {

SmallFile::SmallFile(const std::filesystem::path& file, std::set<FileId>& done, std::size_t cap) {
    // Only what is a small regular file now is opened: a pipe or a device put in its place
    // between the look and the open is found out by the second look, before a byte is read.
    const auto small = [cap](const struct stat& info) {
        return S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= cap;
    };
    struct stat before {};
    if (!file.is_absolute() || ::stat(file.c_str(), &before) != 0) {
        status_ = file.is_absolute() && errno != ENOENT && errno != ENOTDIR ? Opened::Unreadable
                                                                            : Opened::Missing;
        return;
    }
    if (!small(before) || done.contains({before.st_dev, before.st_ino})) {
        status_ = !S_ISREG(before.st_mode) ? Opened::NotRegular
                  : small(before)          ? Opened::ReadBefore
                                           : Opened::OverCap;
        return;
    }
    ini::UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid()) {
        status_ = Opened::Unreadable;
        return;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !small(info) || info.st_dev != before.st_dev ||
        info.st_ino != before.st_ino) {
        status_ = Opened::NotRegular;  // something else took its place meanwhile
        return;
    }
    status_ = Opened::Yes;
    done.insert({info.st_dev, info.st_ino});
    pieces_.Open(std::move(fd), static_cast<std::size_t>(info.st_size));
}

std::string SmallFile::Rest() {
    std::string rest;
    std::vector<char> piece(64 * 1024);
    while (stream_.read(piece.data(), static_cast<std::streamsize>(piece.size())) ||
           stream_.gcount() > 0) {
        rest.append(piece.data(), static_cast<std::size_t>(stream_.gcount()));
    }
    return rest;
}

void SmallFile::Pieces::Open(ini::UniqueFd fd, std::size_t size) {
    fd_ = std::move(fd);
    left_ = size;
    piece_.resize(std::min<std::size_t>(size, 64 * 1024));
}

SmallFile::Pieces::int_type SmallFile::Pieces::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    ssize_t count = 0;
    do {
        count = left_ == 0 ? 0 : ::read(fd_.Get(), piece_.data(), std::min(left_, piece_.size()));
    } while (count < 0 && errno == EINTR);
    if (count <= 0) {
        left_ = 0;  // the end, the file shrank meanwhile, or it cannot be read
        return traits_type::eof();
    }
    left_ -= static_cast<std::size_t>(count);
    setg(piece_.data(), piece_.data(), piece_.data() + count);
    return traits_type::to_int_type(*gptr());
}

}  // namespace locate
