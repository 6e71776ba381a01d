#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "win32/resource_table.h"

namespace platform {

// The program's own resources, compiled into the executable.
std::span<const ResourceEntry> ModuleResources();

// Looks a resource up among the program's own.
std::optional<std::span<const std::uint8_t>> FindResource(const ResourceId& type,
                                                          const ResourceId& name);

}  // namespace platform
