#include "locate/heroic_config.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace locate {
namespace {

void AddPrefix(const QJsonObject& object, std::vector<std::string>& prefixes) {
    const QJsonValue prefix = object.value(QStringLiteral("winePrefix"));
    if (prefix.isString() && !prefix.toString().isEmpty()) {
        prefixes.push_back(prefix.toString().toStdString());
    }
}

}  // namespace

std::vector<std::string> HeroicWinePrefixes(std::string_view json) {
    std::vector<std::string> prefixes;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return prefixes;
    }
    const QJsonObject top = document.object();
    AddPrefix(top, prefixes);
    for (const QJsonValue game : top) {
        if (game.isObject()) {
            AddPrefix(game.toObject(), prefixes);
        }
    }
    return prefixes;
}

}  // namespace locate
