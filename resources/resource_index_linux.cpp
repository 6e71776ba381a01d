// The table of the program's own resources, over the files Qt's resource compiler put into the
// executable (see CMakeLists.txt beside this file).
#include "resources/resource_index.h"

#include <QResource>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace resources {
namespace {

constexpr std::uint16_t kFrenchFrance = 1036;

// The bytes of a compiled-in file, where they lie; none when it is missing or was compressed,
// which the build does not do.
std::span<const std::uint8_t> Compiled(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        return {};
    }
    return {resource.data(), static_cast<std::size_t>(resource.size())};
}

// The program's own resources, with the types, names and language Windows would give them.
std::span<const win32::ResourceEntry> ModuleResources() {
    static const std::array<win32::ResourceEntry, 3> kEntries{{
        {std::string_view("PNG"), std::string_view("PNG"), kFrenchFrance,
         Compiled(":/resources/logo.png")},
        {win32::kTypeRcData, 1, kFrenchFrance, Compiled(":/resources/tune.xm")},
        {win32::kTypeManifest, 1, kFrenchFrance, Compiled(":/resources/app.manifest")},
    }};
    return kEntries;
}

}  // namespace

std::optional<std::span<const std::uint8_t>> FindOwnResource(const win32::ResourceId& type,
                                                             const win32::ResourceId& name) {
    return win32::FindResourceIn(ModuleResources(), type, name);
}

}  // namespace resources
