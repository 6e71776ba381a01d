#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "win32/device_context_linux.h"

namespace imaging_testing {

// Writes an image as PNG (alpha kept) and returns its path.
std::filesystem::path SavePng(const QImage& image, const std::filesystem::path& path);

// The image encoded in a format Qt writes ("png", "bmp", "jpeg"...).
std::vector<std::uint8_t> Encode(const QImage& image, const char* format);

// The smallest rectangle holding every pixel that differs from background; empty when none.
QRect ChangedArea(const win32::PersistentImage& canvas, std::uint32_t background);

}  // namespace imaging_testing
