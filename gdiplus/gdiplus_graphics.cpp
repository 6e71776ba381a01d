// Graphics objects of the drawing layer: made over a device context, with a world transform.
#include <QPointF>

#include "gdiplus/gdiplus.h"
#include "gdiplus/gdiplus_objects.h"
#include "gdiplus/gdiplus_startup.h"

namespace platform {
namespace {

bool IsPageOrDevice(CoordinateSpace space) {
    return space == CoordinateSpace::Page || space == CoordinateSpace::Device;
}

}  // namespace

void GdipDeleter::operator()(GpGraphics* graphics) const noexcept {
    delete graphics;
}

QImage& DeviceImage(DeviceContext& hdc) {
    // One wrapper serves every context: a call with other pixels or another size re-points it, and
    // references returned earlier then show the new context. The check reads constBits() because
    // bits() could detach the wrapper into a copy of its own.
    static QImage wrapper;
    auto* bits = reinterpret_cast<uchar*>(hdc.Bits());
    if (wrapper.constBits() != bits || wrapper.width() != hdc.Width() ||
        wrapper.height() != hdc.Height()) {
        // Rows are packed without padding at 4 bytes a pixel, so a width of 100 gives a stride of
        // 400 bytes.
        wrapper = QImage(bits, hdc.Width(), hdc.Height(), static_cast<qsizetype>(hdc.Width()) * 4,
                         QImage::Format_RGB32);
    }
    return wrapper;
}

// The graphics object keeps hdc as a plain pointer that its deletion leaves alone, so the context
// must outlive it.
GpStatus GdipCreateFromHDC(DeviceContext* hdc, GpGraphicsHandle* graphics) {
    if (!GdiplusStarted()) {
        return GpStatus::GdiplusNotInitialized;
    }
    if (hdc == nullptr || graphics == nullptr) {
        return GpStatus::InvalidParameter;
    }
    *graphics = GpGraphicsHandle(new GpGraphics);
    (*graphics)->hdc = hdc;
    return GpStatus::Ok;
}

GpStatus GdipRotateWorldTransform(GpGraphics* graphics, float angle, MatrixOrder order) {
    if (graphics == nullptr) {
        return GpStatus::InvalidParameter;
    }
    // Row vectors, as in the Windows library: positive angles turn clockwise on screen, and a
    // prepended rotation applies before the transform already there.
    QTransform rotation;
    rotation.rotate(static_cast<qreal>(angle));
    // In a Qt product the left factor applies first. With a world that shifts x by 10 and a turn
    // of 90 degrees, point (1, 0) goes to (10, 1) when prepended and to (0, 11) when appended.
    graphics->world =
        order == MatrixOrder::Prepend ? rotation * graphics->world : graphics->world * rotation;
    return GpStatus::Ok;
}

GpStatus GdipTransformPoints(GpGraphics* graphics, CoordinateSpace destSpace,
                             CoordinateSpace srcSpace, GpPointF* points, std::int32_t count) {
    if (graphics == nullptr || points == nullptr || count <= 0) {
        return GpStatus::InvalidParameter;
    }
    QTransform map;  // identity between page and device: the unit is the pixel
    if (srcSpace == CoordinateSpace::World && IsPageOrDevice(destSpace)) {
        map = graphics->world;
    } else if (IsPageOrDevice(srcSpace) && destSpace == CoordinateSpace::World) {
        bool invertible = false;
        // For a singular matrix inverted() gives back the identity, so only the flag tells
        // failure; the return comes before any point is overwritten.
        map = graphics->world.inverted(&invertible);
        if (!invertible) {
            return GpStatus::InvalidParameter;
        }
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const QPointF mapped = map.map(QPointF(points[i].X, points[i].Y));
        points[i] = {static_cast<float>(mapped.x()), static_cast<float>(mapped.y())};
    }
    return GpStatus::Ok;
}

// The handle is taken by value, so the object is freed when the parameter goes; the body only
// reports whether there was one.
GpStatus GdipDeleteGraphics(GpGraphicsHandle graphics) {
    return graphics ? GpStatus::Ok : GpStatus::InvalidParameter;
}

}  // namespace platform
