#pragma once

#include <array>
#include <cstdint>
#include <memory>

// The values and handle types of the drawing layer's flat calls (gdiplus/gdiplus.h). The
// numbers are those of the Windows graphics library, so the callers' constants keep meaning.
namespace platform {

enum class GpStatus : std::int32_t {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    NotImplemented = 6,
    WrongState = 8,
    FileNotFound = 10,
    UnknownImageFormat = 13,
    GdiplusNotInitialized = 18,
};

enum class ColorAdjustType : std::int32_t { Default = 0, Bitmap = 1, Brush = 2, Pen = 3, Text = 4 };
inline constexpr int kColorAdjustTypeCount = 5;

enum class ColorMatrixFlags : std::int32_t { Default = 0, SkipGrays = 1, AltGray = 2 };

enum class MatrixOrder : std::int32_t { Prepend = 0, Append = 1 };

enum class CoordinateSpace : std::int32_t { World = 0, Page = 1, Device = 2 };

enum class GpUnit : std::int32_t { World = 0, Display = 1, Pixel = 2 };

enum class WrapMode : std::int32_t {
    Tile = 0,
    TileFlipX = 1,
    TileFlipY = 2,
    TileFlipXY = 3,
    Clamp = 4
};

struct GpPointF {
    float X = 0.0f;
    float Y = 0.0f;
};

// 5 x 5, m[row][column]; a pixel is the row vector (R, G, B, A, 1) multiplied by it.
struct ColorMatrix {
    std::array<std::array<float, 5>, 5> m{};
};

// The objects behind the handles live in the drawing layer's implementation.
struct GpImage;
struct GpGraphics;
struct GpImageAttributes;
struct GpBrush;

// A handle owns its object: the object goes with the handle, or earlier through the matching
// Gdip dispose/delete call.
struct GdipDeleter {
    void operator()(GpImage* image) const noexcept;
    void operator()(GpGraphics* graphics) const noexcept;
    void operator()(GpImageAttributes* attributes) const noexcept;
    void operator()(GpBrush* brush) const noexcept;
};

using GpImageHandle = std::unique_ptr<GpImage, GdipDeleter>;
using GpGraphicsHandle = std::unique_ptr<GpGraphics, GdipDeleter>;
using GpImageAttributesHandle = std::unique_ptr<GpImageAttributes, GdipDeleter>;
using GpBrushHandle = std::unique_ptr<GpBrush, GdipDeleter>;

}  // namespace platform
