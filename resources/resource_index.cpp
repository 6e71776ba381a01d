// The table of the program's own resources; the bytes are generated from the files beside this
// one at build time.
#include "resources/resource_index.h"

#include <array>
#include <cstddef>
#include <cstdint>

extern const std::uint8_t ov_res_logo_png[];
extern const std::size_t ov_res_logo_png_size;
extern const std::uint8_t ov_res_tune_xm[];
extern const std::size_t ov_res_tune_xm_size;
extern const std::uint8_t ov_res_manifest[];
extern const std::size_t ov_res_manifest_size;

namespace resources {
namespace {

constexpr std::uint16_t kFrenchFrance = 1036;

const std::array<win32::ResourceEntry, 3> kEntries{{
    {std::string_view("PNG"),
     std::string_view("PNG"),
     kFrenchFrance,
     {ov_res_logo_png, ov_res_logo_png_size}},
    {win32::RT_RCDATA, 1, kFrenchFrance, {ov_res_tune_xm, ov_res_tune_xm_size}},
    {win32::RT_MANIFEST, 1, kFrenchFrance, {ov_res_manifest, ov_res_manifest_size}},
}};

}  // namespace

std::span<const win32::ResourceEntry> ModuleResources() {
    return kEntries;
}

std::optional<std::span<const std::uint8_t>> FindResource(const win32::ResourceId& type,
                                                          const win32::ResourceId& name) {
    return win32::FindResourceIn(ModuleResources(), type, name);
}

}  // namespace resources
