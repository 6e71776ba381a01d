#pragma once

#include <cstdint>

#include "gdiplus/gdiplus_types.h"
#include "win32/com_stream.h"
#include "win32/persistent_image.h"

// The drawing layer's flat calls, under the names and argument orders the image object and the
// drawing module are written against. Every call checks its handles: a null handle gives
// InvalidParameter and does nothing, as the Windows library does; nothing throws.
namespace platform {

// Images. Loading decodes at once; a decoded image keeps its own pixels.
GpStatus GdipLoadImageFromFile(const char16_t* filename, GpImageHandle* image);
GpStatus GdipLoadImageFromStream(IStream* stream, GpImageHandle* image);
GpStatus GdipGetImageDimension(const GpImage* image, float* width, float* height);
GpStatus GdipDisposeImage(GpImageHandle image);

// A graphics object that draws into a device context, with its own world transform.
GpStatus GdipCreateFromHDC(DeviceContext* hdc, GpGraphicsHandle* graphics);
GpStatus GdipRotateWorldTransform(GpGraphics* graphics, float angle, MatrixOrder order);
GpStatus GdipTransformPoints(GpGraphics* graphics, CoordinateSpace destSpace,
                             CoordinateSpace srcSpace, GpPointF* points, std::int32_t count);
GpStatus GdipDeleteGraphics(GpGraphicsHandle graphics);

// Image attributes: a colour matrix per adjust type.
GpStatus GdipCreateImageAttributes(GpImageAttributesHandle* attributes);
GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, ColorAdjustType type,
                                           bool enableFlag, const ColorMatrix* colorMatrix,
                                           const ColorMatrix* grayMatrix, ColorMatrixFlags flags);
GpStatus GdipDisposeImageAttributes(GpImageAttributesHandle attributes);

// Called between bands of a draw; returning true aborts it. Never called by this layer, which
// draws in one go.
using DrawImageAbort = bool (*)(void* data);

// Draws the source rectangle of the image into the destination rectangle (world coordinates),
// blended over what is there. Only UnitPixel is taken for the source.
GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, const GpImage* image, std::int32_t dstx,
                                std::int32_t dsty, std::int32_t dstwidth, std::int32_t dstheight,
                                std::int32_t srcx, std::int32_t srcy, std::int32_t srcwidth,
                                std::int32_t srcheight, GpUnit srcUnit,
                                const GpImageAttributes* imageAttributes, DrawImageAbort callback,
                                void* callbackData);

// Texture brushes: the image repeated from the world origin as the wrap mode says.
GpStatus GdipCreateTexture(const GpImage* image, WrapMode wrapMode, GpBrushHandle* texture);
GpStatus GdipFillRectangleI(GpGraphics* graphics, const GpBrush* brush, std::int32_t x,
                            std::int32_t y, std::int32_t width, std::int32_t height);
GpStatus GdipDeleteBrush(GpBrushHandle brush);

// Tests: how many objects of each kind exist.
struct GdipLiveCounts {
    int images = 0;
    int graphics = 0;
    int attributes = 0;
    int brushes = 0;
};
GdipLiveCounts GdipLiveCountsForTest();

}  // namespace platform
