/*
 * Recolours one straight ARGB pixel at a time, keeping nothing between calls. AdjustPixel chooses
 * a matrix or returns a skipped grey untouched; ApplyColorMatrix then sums in doubles and passes
 * each result through ToChannel.
 */
#include "gdiplus/color_matrix.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

std::uint32_t ToChannel(double value) {
    // Clamping comes before the cast, since converting a negative double to unsigned is undefined.
    return static_cast<std::uint32_t>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

}  // namespace

std::uint32_t ApplyColorMatrix(std::uint32_t argb, const ColorMatrix& matrix) {
    // The row vector (R, G, B, A, 1), with the constant row scaled to channel units.
    const std::array<double, 5> in{
        static_cast<double>((argb >> 16) & 0xFFu), static_cast<double>((argb >> 8) & 0xFFu),
        static_cast<double>(argb & 0xFFu), static_cast<double>(argb >> 24), 255.0};
    std::array<std::uint32_t, 4> out{};
    // The matrix's fifth column is never read. Row 4 holds the offsets: 0.2 there adds 0.2 * 255 =
    // 51 to its channel.
    for (std::size_t column = 0; column < 4; ++column) {
        double sum = 0.0;
        for (std::size_t row = 0; row < 5; ++row) {
            sum += in[row] * static_cast<double>(matrix.m[row][column]);
        }
        out[column] = ToChannel(sum);
    }
    return (out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2];
}

std::uint32_t AdjustPixel(std::uint32_t argb, const ColorAdjustment& adjustment) {
    if (IsGrey(argb)) {
        switch (adjustment.flags) {
            case ColorMatrixFlags::SkipGrays:
                return argb;
            case ColorMatrixFlags::AltGray:
                return ApplyColorMatrix(argb, adjustment.gray);
            // Greys get no special treatment here and take the colour matrix below.
            case ColorMatrixFlags::Default:
                break;
        }
    }
    return ApplyColorMatrix(argb, adjustment.color);
}

}  // namespace platform
