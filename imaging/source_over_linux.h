#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include "win32/device_context_linux.h"

namespace imaging {

// Blends the part of premultiplied pixels onto the picture with its top-left corner at `at`, one
// image pixel per picture pixel, cut to the picture: byte for byte as Qt's painter blends them
// source-over onto an opaque image, without setting a painter up on every frame (the figure is in
// app/linux/process_tuning.h).
void BlendOneToOne(win32::DeviceContext& hDC, QPoint at, const QImage& premultiplied,
                   const QRect& part);

}  // namespace imaging
