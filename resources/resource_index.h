#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "win32/resource_table.h"

namespace resources {

// The program's own resources, compiled into the executable.
std::span<const win32::ResourceEntry> ModuleResources();

// Looks a resource up among the program's own.
std::optional<std::span<const std::uint8_t>> FindResource(const win32::ResourceId& type,
                                                          const win32::ResourceId& name);

}  // namespace resources
