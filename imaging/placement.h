#pragma once

#include <cstdint>

namespace imaging {

struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const PixelPoint&) const = default;
};

// Where an image of width x height goes to stand centred on (centreX, centreY): its top-left
// corner, each edge rounded to the nearest pixel, halves to even, from 64-bit sums (the centre
// 160 and the width 227 give the left edge 46, the centre 161 gives 48).
PixelPoint TopLeftAround(float centreX, float centreY, double width, double height);

}  // namespace imaging
