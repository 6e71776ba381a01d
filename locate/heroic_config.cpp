#include "locate/heroic_config.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "locate/search_limits.h"

namespace locate {
namespace {

// Whether parsing json builds a small tree: a look at its punctuation counts the values it opens
// or separates outside strings, how deep they nest and how long each string is, and stops past
// the budget. Whether it is JSON at all is the parser's to say.
bool WithinParseBudget(std::string_view json) {
    std::size_t values = 0;
    std::size_t depth = 0;
    std::size_t stringStart = 0;
    bool inString = false;
    for (std::size_t at = 0; at < json.size(); ++at) {
        const char c = json[at];
        if (inString) {
            if (at - stringStart > kMaxParsedText) {
                return false;
            }
            if (c == '\\') {
                ++at;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            stringStart = at;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxParsedDepth) {
                return false;
            }
        } else if (c == '}' || c == ']') {
            depth -= depth > 0 ? 1 : 0;
        }
        if ((c == '{' || c == '[' || c == ',' || c == ':') && ++values > kMaxParsedValues) {
            return false;
        }
    }
    return true;
}

void AddPrefix(const QJsonObject& object, std::vector<std::string>& prefixes) {
    const QJsonValue prefix = object.value(QStringLiteral("winePrefix"));
    if (prefix.isString() && !prefix.toString().isEmpty()) {
        prefixes.push_back(prefix.toString().toStdString());
    }
}

}  // namespace

std::vector<std::string> HeroicWinePrefixes(std::string_view json) {
    std::vector<std::string> prefixes;
    if (!WithinParseBudget(json)) {
        return prefixes;
    }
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
