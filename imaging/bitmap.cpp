#include "imaging/bitmap.h"

#include <utility>

#include "imaging/decoded_image.h"
#include "resources/resource_index.h"

namespace imaging {

void Bitmap::Handle(std::shared_ptr<const DecodedImage> image) {
    image_ = std::move(image);
    if (image_ != nullptr) {
        const ImageSize size = SizeOf(*image_);
        width_ = size.width;
        height_ = size.height;
    }
}

void Bitmap::FromFile(std::string_view vsPath) {
    // The image held goes before the next is decoded; a load that fails leaves none.
    image_.reset();
    Handle(DecodeImageFile(vsPath));
}

void Bitmap::FromResource(std::string_view vsType, std::string_view vsID) {
    // The image held goes before the next is decoded; a resource that is missing, empty or no
    // image leaves none.
    image_.reset();
    const auto bytes = resources::FindOwnResource(vsType, vsID);
    if (bytes && !bytes->empty()) {
        Handle(DecodeImage(*bytes));
    }
}

}  // namespace imaging
