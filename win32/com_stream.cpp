/*
 * Reads and seeks in a span of bytes held in memory. CreateStreamOnHGlobal makes the streams;
 * their constructor and destructor keep a count of live ones, and the destructor also calls a
 * hook. The count and the hook are shared by all streams and have no lock.
 */
#include "win32/com_stream.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

int& LiveStreams() {
    static int count = 0;
    return count;
}

std::function<void(std::span<const std::uint8_t>)>& ReleaseHook() {
    static std::function<void(std::span<const std::uint8_t>)> hook;
    return hook;
}

}  // namespace

IStream::IStream(std::span<const std::uint8_t> memory) : memory_(memory) {
    ++LiveStreams();
}

IStream::~IStream() {
    --LiveStreams();
    // The count has already dropped, so a hook that asks for it no longer finds this stream
    // included. Calling an empty function would throw.
    if (ReleaseHook()) {
        ReleaseHook()(memory_);
    }
}

std::size_t IStream::Read(std::span<std::uint8_t> buffer) {
    // With 10 bytes, position 8 and a buffer of 4, this reads 2, and the next call reads 0. The
    // subtraction needs position_ to be no larger than the size, which Seek ensures.
    const std::size_t count = std::min(buffer.size(), memory_.size() - position_);
    std::copy_n(memory_.begin() + static_cast<std::ptrdiff_t>(position_), count, buffer.begin());
    position_ += count;
    return count;
}

bool IStream::Seek(std::int64_t offset, StreamSeek origin) {
    std::int64_t base = 0;
    if (origin == StreamSeek::Current) {
        base = static_cast<std::int64_t>(position_);
    } else if (origin == StreamSeek::End) {
        base = static_cast<std::int64_t>(memory_.size());
    }
    const std::int64_t target = base + offset;
    // The end itself is a valid position: of 10 bytes, End with -3 gives 7, End with 0 gives 10
    // and End with 1 fails. A failed seek leaves the position as it was.
    if (target < 0 || target > static_cast<std::int64_t>(memory_.size())) {
        return false;
    }
    position_ = static_cast<std::size_t>(target);
    return true;
}

HRESULT CreateStreamOnHGlobal(std::span<const std::uint8_t> hGlobal, bool fDeleteOnRelease,
                              StreamRef* stream) {
    // A span doesn't own its memory, so a request to free it on release is refused.
    if (stream == nullptr || fDeleteOnRelease) {
        return E_INVALIDARG;
    }
    *stream = std::make_unique<IStream>(hGlobal);
    return S_OK;
}

int LiveStreamsForTest() {
    return LiveStreams();
}

void SetStreamReleaseHookForTest(std::function<void(std::span<const std::uint8_t>)> hook) {
    // Passing an empty function removes the hook.
    ReleaseHook() = std::move(hook);
}

}  // namespace platform
