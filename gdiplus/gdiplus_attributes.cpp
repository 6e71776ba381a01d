// Image attributes of the drawing layer: colour matrices per adjust type.
#include "gdiplus/gdiplus.h"
#include "gdiplus/gdiplus_objects.h"
#include "gdiplus/gdiplus_startup.h"

namespace platform {

void GdipDeleter::operator()(GpImageAttributes* attributes) const noexcept {
    delete attributes;
}

GpStatus GdipCreateImageAttributes(GpImageAttributesHandle* attributes) {
    if (!GdiplusStarted()) {
        return GpStatus::GdiplusNotInitialized;
    }
    if (attributes == nullptr) {
        return GpStatus::InvalidParameter;
    }
    *attributes = GpImageAttributesHandle(new GpImageAttributes);
    return GpStatus::Ok;
}

GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, ColorAdjustType type,
                                           bool enableFlag, const ColorMatrix* colorMatrix,
                                           const ColorMatrix* grayMatrix, ColorMatrixFlags flags) {
    // A negative type would wrap to a huge index, so the single upper-bound test below rejects it
    // too.
    const auto index = static_cast<std::size_t>(type);
    if (attributes == nullptr || index >= attributes->adjustments.size()) {
        return GpStatus::InvalidParameter;
    }
    // Disabling comes before the matrix checks, so null matrices are accepted here; the emptied
    // slot loses its earlier matrices and flags.
    if (!enableFlag) {
        attributes->adjustments[index].reset();
        return GpStatus::Ok;
    }
    if (colorMatrix == nullptr || (flags == ColorMatrixFlags::AltGray && grayMatrix == nullptr)) {
        return GpStatus::InvalidParameter;
    }
    // The matrices are copied, so the caller's need not outlive the call. The default grey matrix
    // only fills the field: AdjustPixel reads it under AltGray alone, where a null one was refused
    // above.
    attributes->adjustments[index] =
        ColorAdjustment{*colorMatrix, grayMatrix ? *grayMatrix : ColorMatrix{}, flags};
    return GpStatus::Ok;
}

// The handle is taken by value, so the attributes are freed through GdipDeleter when the parameter
// is destroyed.
GpStatus GdipDisposeImageAttributes(GpImageAttributesHandle attributes) {
    return attributes ? GpStatus::Ok : GpStatus::InvalidParameter;
}

}  // namespace platform
