#pragma once

#include <QImage>
#include <QTransform>
#include <array>
#include <optional>

#include "gdiplus/color_matrix.h"
#include "gdiplus/gdiplus_types.h"
#include "win32/persistent_image.h"

// The objects behind the drawing layer's handles. Each kind counts its live instances, so
// tests can see that every object made is also freed.
namespace platform {

template <typename Kind>
class LiveCounted {
public:
    LiveCounted() { ++count_; }
    LiveCounted(const LiveCounted&) { ++count_; }
    LiveCounted& operator=(const LiveCounted&) = default;
    ~LiveCounted() { --count_; }
    static int Count() { return count_; }

private:
    static inline int count_ = 0;
};

struct GpImage : LiveCounted<GpImage> {
    QImage pixels;  // Format_ARGB32: straight alpha, as decoded
    // The same pixels premultiplied, the form the painter blends from without converting them
    // on every draw; and whether every pixel is grey (red, green and blue equal).
    QImage premultiplied;
    bool allGrey = false;
};

struct GpGraphics : LiveCounted<GpGraphics> {
    DeviceContext* hdc = nullptr;
    QTransform world;  // world to device; the page transform is the identity (pixels)
};

struct GpImageAttributes : LiveCounted<GpImageAttributes> {
    std::array<std::optional<ColorAdjustment>, kColorAdjustTypeCount> adjustments;
};

struct GpBrush : LiveCounted<GpBrush> {
    QImage tile;  // one period of the pattern, flips included
    bool clamp = false;
};

// Wraps the device context's pixels for a QPainter; the memory stays the context's. The same
// wrapper comes back while the context's pixels stay where they are, so its paint engine is
// made once rather than on every draw.
QImage& DeviceImage(DeviceContext& hdc);

}  // namespace platform
