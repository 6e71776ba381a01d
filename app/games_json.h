#pragma once

#include <string>

#include "app/game_list.h"

// --list-games --json: the list for scripts.
namespace games_json {

// {"games": [{"number", "origin", "folder", "settingsFile", "language", "steamAppId",
// "default"}, ...]}, UTF-8, indented. JSON holds text, and a path is bytes: a path that is not
// UTF-8 is never turned into text it is not; its field is null, and a field of the same name
// with "Base64" appended holds its bytes in base64. "language" is the value as --get prints it,
// null where --get finds none; "steamAppId" is null where the install carries none.
std::string ToJson(const game_list::GameList& list);

}  // namespace games_json
