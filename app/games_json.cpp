#include "app/games_json.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <string_view>

#include "settings/language_file.h"
#include "text/ansi_text.h"

namespace games_json {
namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A path as text when its bytes are UTF-8; otherwise null, and its bytes in base64 beside it.
void AddPath(QJsonObject& object, const char* key, const std::string& path) {
    if (text::IsUtf8(path)) {
        object.insert(QLatin1String(key), Text(path));
        return;
    }
    object.insert(QLatin1String(key), QJsonValue::Null);
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    object.insert(QLatin1String(key) + QLatin1String("Base64"),
                  QString::fromLatin1(bytes.toBase64()));
}

QJsonValue TextOrNull(const std::optional<std::string>& value) {
    return value ? QJsonValue(Text(*value)) : QJsonValue(QJsonValue::Null);
}

}  // namespace

std::string ToJson(const game_list::GameList& list) {
    QJsonArray games;
    int number = 0;
    for (const game_list::ListedGame& game : list.games) {
        QJsonObject object;
        object.insert(QLatin1String("number"), ++number);
        object.insert(QLatin1String("origin"), Text(game.origin));
        AddPath(object, "folder", game.gameFolder.native());
        AddPath(object, "settingsFile", game_list::SettingsFileFound(game.binFolder));
        object.insert(QLatin1String("language"),
                      TextOrNull(settings::ReadLanguage(game.binFolder)));
        object.insert(QLatin1String("steamAppId"), TextOrNull(game.steamAppId));
        object.insert(QLatin1String("default"), game.isDefault);
        games.append(object);
    }
    QJsonObject top;
    top.insert(QLatin1String("games"), games);
    return QJsonDocument(top).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace games_json
