#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <set>
#include <streambuf>
#include <string>
#include <vector>

#include "ini/unique_fd.h"
#include "locate/folder_scan.h"
#include "locate/search_limits.h"

namespace locate {

// A launcher file read through a stream a piece at a time, so that a parser that gives up early
// reads little of it. Only a regular file of at most cap bytes that is none of the files in done
// (reached by another name) is opened, and it is then added to done; anything else reads as
// empty. It is opened without blocking, so that neither a pipe nor a device put in its place can
// hold the search or be acted on, and it is read no further than the size it had then.
class SmallFile {
public:
    // Whether the file was opened, or why not.
    enum class Opened { Yes, Missing, Unreadable, NotRegular, OverCap, ReadBefore };

    SmallFile(const std::filesystem::path& file, std::set<FileId>& done,
              std::size_t cap = kLauncherFileCap);
    SmallFile(const SmallFile&) = delete;
    SmallFile& operator=(const SmallFile&) = delete;

    std::istream& Stream() { return stream_; }
    Opened Status() const { return status_; }

    // What the stream has left, whole.
    std::string Rest();

private:
    // The file's bytes, from its descriptor into a buffer of 64 KiB.
    class Pieces : public std::streambuf {
    public:
        Pieces() = default;
        Pieces(const Pieces&) = delete;
        Pieces& operator=(const Pieces&) = delete;

        void Open(ini::UniqueFd fd, std::size_t size);

    protected:
        int_type underflow() override;

    private:
        ini::UniqueFd fd_;
        std::size_t left_ = 0;
        std::vector<char> piece_;
    };

    Opened status_ = Opened::Missing;
    Pieces pieces_;
    std::istream stream_{&pieces_};
};

}  // namespace locate
