#include "locate/lutris_game.h"

#include <yaml-cpp/yaml.h>

namespace locate {
namespace {

std::optional<std::string> TextOf(const YAML::Node& map, const char* key) {
    const YAML::Node value = map[key];
    // A missing key gives a node that throws on every question but this first one.
    if (!value.IsDefined() || !value.IsScalar() || value.Scalar().empty()) {
        return std::nullopt;
    }
    return value.Scalar();
}

}  // namespace

LutrisGame ReadLutrisGame(std::string_view yaml) {
    try {
        const YAML::Node root = YAML::Load(std::string(yaml));
        if (!root.IsMap()) {
            return {};
        }
        const YAML::Node game = root["game"];
        if (!game.IsMap()) {
            return {};
        }
        return {TextOf(game, "prefix"), TextOf(game, "exe")};
    } catch (const YAML::Exception&) {
        return {};  // not YAML, or nested too deep for the parser
    }
}

}  // namespace locate
