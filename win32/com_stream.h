#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace platform {

enum class StreamSeek { Set, Current, End };

// A read-only stream over a block of memory that it does not own: the memory must outlive the
// stream, and releasing the stream leaves it alone.
class IStream {
public:
    explicit IStream(std::span<const std::uint8_t> memory);
    ~IStream();
    IStream(const IStream&) = delete;
    IStream& operator=(const IStream&) = delete;

    // Copies up to buffer.size() bytes from the current position; returns how many.
    std::size_t Read(std::span<std::uint8_t> buffer);
    // Moves the position; false (and no move) when it would leave [0, Size()].
    bool Seek(std::int64_t offset, StreamSeek origin);
    std::size_t Position() const { return position_; }
    std::size_t Size() const { return memory_.size(); }

private:
    std::span<const std::uint8_t> memory_;
    std::size_t position_ = 0;
};

// One reference to a stream; resetting it is the release.
using StreamRef = std::unique_ptr<IStream>;

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// Makes a stream that reads memory in place. Only streams that leave their memory alone are
// made here, so fDeleteOnRelease must be false.
HRESULT CreateStreamOnHGlobal(std::span<const std::uint8_t> hGlobal, bool fDeleteOnRelease,
                              StreamRef* stream);

// Tests: how many streams exist, and a hook that sees each stream's memory as it is released.
int LiveStreamsForTest();
void SetStreamReleaseHookForTest(std::function<void(std::span<const std::uint8_t>)> hook);

}  // namespace platform
