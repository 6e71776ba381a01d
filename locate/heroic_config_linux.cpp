#include "locate/heroic_config_linux.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <optional>
#include <string_view>

#include "locate/search_limits.h"

namespace locate {
namespace {

// Whether parsing a text builds a small tree, told a piece at a time: a look at its punctuation
// counts the values it opens or separates outside strings, how deep they nest and how long each
// string is, and says no once past the budget. Whether it is JSON at all is the parser's to say.
class ParseBudget {
public:
    bool Take(std::string_view piece) {
        for (const char c : piece) {
            if (!Take(c)) {
                return false;
            }
        }
        return true;
    }

private:
    bool Take(char c) {
        if (inString_) {
            if (escaped_) {
                escaped_ = false;
            } else if (c == '\\') {
                escaped_ = true;
            } else if (c == '"') {
                inString_ = false;
                return true;
            }
            return ++stringLength_ <= kMaxParsedText;
        }
        if (c == '"') {
            inString_ = true;
            stringLength_ = 0;
        } else if (c == '{' || c == '[') {
            if (++depth_ > kMaxParsedDepth) {
                return false;
            }
        } else if (c == '}' || c == ']') {
            depth_ -= depth_ > 0 ? 1 : 0;
        }
        return !((c == '{' || c == '[' || c == ',' || c == ':') && ++values_ > kMaxParsedValues);
    }

    std::size_t values_ = 0;
    std::size_t depth_ = 0;
    std::size_t stringLength_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
};

// The whole text, read a piece at a time while the budget holds; nothing once it does not.
std::optional<std::string> TextWithinBudget(std::istream& json) {
    std::string text;
    ParseBudget budget;
    std::array<char, 16 * 1024> piece{};
    while (json.read(piece.data(), piece.size()) || json.gcount() > 0) {
        const std::string_view read(piece.data(), static_cast<std::size_t>(json.gcount()));
        if (!budget.Take(read)) {
            return std::nullopt;
        }
        text.append(read);
    }
    return text;
}

void AddPrefix(const QJsonObject& object, std::vector<std::string>& prefixes) {
    const QJsonValue prefix = object.value(QStringLiteral("winePrefix"));
    if (prefix.isString() && !prefix.toString().isEmpty()) {
        prefixes.push_back(prefix.toString().toStdString());
    }
}

}  // namespace

std::vector<std::string> HeroicWinePrefixes(std::istream& json) {
    ParseOutcome ignored{};
    return HeroicWinePrefixes(json, ignored);
}

std::vector<std::string> HeroicWinePrefixes(std::istream& json, ParseOutcome& outcome) {
    std::vector<std::string> prefixes;
    outcome = ParseOutcome::Read;
    const std::optional<std::string> text = TextWithinBudget(json);
    if (!text) {
        outcome = ParseOutcome::OverBound;
        return prefixes;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(text->data(), static_cast<qsizetype>(text->size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        outcome = ParseOutcome::Malformed;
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
