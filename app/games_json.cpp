/*
 * Turns the finished list into a JSON document, building one object per install in list order and
 * handing the whole tree to the writer. Paths go through a UTF-8 check that decides between plain
 * text and base64, and absent optional values become null, so a reader finds the same main keys in
 * each entry.
 */
#include "app/games_json.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "app/json_writer.h"
#include "settings/language_file.h"
#include "text/ansi_text.h"
#include "text/path_text.h"

namespace games_json {
namespace {

using json_writer::Member;
using json_writer::Value;

// The bytes in base64, padded, as RFC 4648 spells them.
std::string Base64(std::string_view bytes) {
    constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    // Three bytes make 24 bits, cut into four 6-bit digits. A short last group is filled with zero
    // bits and gets count + 1 digits, then padding: the single byte 0x4D makes the group 0x4D0000,
    // digits 19 and 16, so "TQ==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            // The cast keeps a byte above 0x7F from being sign-extended where char is signed,
            // which would overwrite the bytes already in the group.
            const auto byte = j < count ? static_cast<unsigned char>(bytes[i + j]) : 0U;
            group = (group << 8) | byte;
        }
        for (std::size_t j = 0; j < 4; ++j) {
            encoded += j <= count ? kDigits[(group >> (18 - 6 * j)) & 0x3F] : '=';
        }
    }
    return encoded;
}

// A path as text when its bytes are UTF-8; otherwise null, and its bytes in base64 beside it.
void AddPath(Value::Object& object, const char* key, const std::string& path) {
    if (text::IsUtf8(path)) {
        object.push_back({key, {path}});
        return;
    }
    object.push_back({key, {nullptr}});
    object.push_back({std::string(key) + "Base64", {Base64(path)}});
}

// A value that is present but empty stays an empty string, distinct from null.
Value TextOrNull(const std::optional<std::string>& value) {
    return value ? Value{*value} : Value{nullptr};
}

}  // namespace

std::string ToJson(const game_list::GameList& list) {
    Value::Array games;
    std::int64_t number = 0;
    for (const game_list::ListedGame& game : list.games) {
        Value::Object object;
        // Incremented before use, so numbering starts at 1 and agrees with the positions
        // game_selector::Matches compares against.
        object.push_back({"number", {++number}});
        object.push_back({"origin", {game.origin}});
        AddPath(object, "folder", text::PathText(game.gameFolder));
        AddPath(object, "settingsFile", game_list::SettingsFileFound(game.binFolder));
        object.push_back({"language", TextOrNull(settings::ReadLanguage(game.binFolder))});
        object.push_back({"steamAppId", TextOrNull(game.steamAppId)});
        object.push_back({"default", {game.isDefault}});
        games.push_back({std::move(object)});
    }
    return json_writer::Indented({Value::Object{{"games", {std::move(games)}}}});
}

}  // namespace games_json
