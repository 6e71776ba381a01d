#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "gdiplus/gdiplus_types.h"
#include "win32/com_stream.h"

namespace imaging {

// The program's image object: one decoded image, and for an image from a resource the object's
// own copy of the resource's bytes and the stream the image was read from. The drawing layer
// must be started before an image is loaded.
class Bitmap {
public:
    Bitmap() = default;
    // Terminate: the release step.
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // The image held, or null; the object keeps owning it.
    platform::GpImage* Handle() const { return handle_.get(); }
    // The size of the image last measured; a failed load leaves it.
    float Width() const { return width_; }
    float Height() const { return height_; }

    // Loads the image in the file at vsPath (UTF-8); a failure leaves no image.
    void FromFile(std::string_view vsPath);
    // Loads the image in the program's resource named vsID of type vsType; texts match
    // without regard to case. A missing or undecodable resource leaves no image.
    void FromResource(std::string_view vsType, std::string_view vsID);

private:
    void Handle(platform::GpImageHandle h);
    void Release();

    platform::GpImageHandle handle_;
    platform::StreamRef stream_;
    std::vector<std::uint8_t> bytes_;
    float width_ = 0.0f;
    float height_ = 0.0f;
};

}  // namespace imaging
