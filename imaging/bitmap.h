#pragma once

#include <memory>
#include <string_view>

namespace imaging {

struct DecodedImage;

// The program's image object: one decoded image, from a file or from one of the program's
// resources, and its size.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // The image held, or null; the object keeps it.
    const DecodedImage* Handle() const { return image_.get(); }
    // The size of the image last held; a failed load leaves it.
    float Width() const { return width_; }
    float Height() const { return height_; }

    // Loads the image in the file at vsPath (UTF-8); a failure leaves no image.
    void FromFile(std::string_view vsPath);
    // Loads the image in the program's resource named vsID of type vsType; texts match
    // without regard to case. A missing or undecodable resource leaves no image.
    void FromResource(std::string_view vsType, std::string_view vsID);

private:
    // Holds image and, when there is one, takes its size.
    void Handle(std::shared_ptr<const DecodedImage> image);

    std::shared_ptr<const DecodedImage> image_;
    float width_ = 0.0f;
    float height_ = 0.0f;
};

}  // namespace imaging
