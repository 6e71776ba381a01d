#include "imaging/bitmap.h"

#include <string>
#include <utility>

#include "gdiplus/gdiplus.h"
#include "resources/resource_index.h"
#include "text/utf16_text.h"

namespace imaging {

Bitmap::~Bitmap() {
    Release();
}

void Bitmap::Handle(platform::GpImageHandle h) {
    // 1. Store the handle.  2. Measure it; on a null handle the call fails and the old size
    // stays.
    handle_ = std::move(h);
    platform::GdipGetImageDimension(handle_.get(), &width_, &height_);
}

void Bitmap::Release() {
    // Image, then stream, then bytes: the image may read the stream, the stream reads the bytes.
    if (handle_) {
        platform::GdipDisposeImage(std::move(handle_));
    }
    stream_.reset();
    bytes_ = {};
}

void Bitmap::FromFile(std::string_view vsPath) {
    // 1. Release what is held.
    if (handle_) {
        Release();
    }
    // 2. Load; the status is not looked at.  3. Store whatever came back, null included.
    platform::GpImageHandle loaded;
    const std::u16string path = platform::Utf8ToUtf16(vsPath);  // null-terminated by c_str()
    platform::GdipLoadImageFromFile(path.c_str(), &loaded);
    Handle(std::move(loaded));
}

void Bitmap::FromResource(std::string_view vsType, std::string_view vsID) {
    // 1. Release what is held.
    if (handle_) {
        Release();
    }
    // 2. No count yet.
    long count = -1;
    // 3.-6. A missing resource leaves the array empty and the count at -1. A stream left over
    // from an undecodable resource goes before the bytes it reads.
    stream_.reset();
    bytes_ = {};
    if (const auto data = platform::FindResource(vsType, vsID)) {
        bytes_.assign(data->begin(), data->end());
        if (!bytes_.empty()) {
            count = static_cast<long>(bytes_.size());
        }
    }
    // 8. Nothing to decode.
    if (count <= 0) {
        return;
    }
    // 9. A stream that reads the bytes in place and leaves them alone when released.
    platform::CreateStreamOnHGlobal(bytes_, false, &stream_);
    // 10. Decode; the status is not looked at.  11. Store whatever came back.
    platform::GpImageHandle loaded;
    platform::GdipLoadImageFromStream(stream_.get(), &loaded);
    Handle(std::move(loaded));
}

}  // namespace imaging
