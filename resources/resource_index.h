#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "win32/resource_table.h"

namespace resources {

// Looks a resource up among the program's own, compiled into the executable: texts match
// without regard to case, numbers exactly.
std::optional<std::span<const std::uint8_t>> FindOwnResource(const win32::ResourceId& type,
                                                             const win32::ResourceId& name);

}  // namespace resources
