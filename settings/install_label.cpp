#include "settings/install_label.h"

#include <QFile>
#include <QStringList>

namespace settings {
namespace {

const QString kEllipsis = QStringLiteral("\u2026");
const QString kSeparator = QStringLiteral("/");

// The last folders of parts that fit in maxLength with "…/" before them (at least the last).
QString KeepEnd(const QStringList& parts, qsizetype maxLength) {
    QString kept = parts.constLast();
    for (qsizetype i = parts.size() - 2; i >= 0; --i) {
        const QString longer = parts[i] + kSeparator + kept;
        if (kEllipsis.size() + 1 + longer.size() > maxLength) {
            return kEllipsis + kSeparator + kept;
        }
        kept = longer;
    }
    return kept;
}

}  // namespace

QString OriginLabel(locate::Origin origin) {
    switch (origin) {
        case locate::Origin::WinePrefix:
            return QStringLiteral("Wine");
        case locate::Origin::SteamLibrary:
            return QStringLiteral("Steam");
        case locate::Origin::ProtonPrefix:
            return QStringLiteral("Steam (Proton)");
        case locate::Origin::Lutris:
            return QStringLiteral("Lutris");
        case locate::Origin::Heroic:
            return QStringLiteral("Heroic");
        case locate::Origin::Bottles:
            return QStringLiteral("Bottles");
    }
    return {};
}

QString DisplayPath(const std::filesystem::path& folder) {
    return QFile::decodeName(QByteArray::fromStdString(folder.string()));
}

QString ShortPath(const std::filesystem::path& folder, const std::filesystem::path& home,
                  qsizetype maxLength) {
    QString text = DisplayPath(folder);
    const QString homeText = DisplayPath(home);
    if (!homeText.isEmpty() && homeText != kSeparator && text.startsWith(homeText + kSeparator)) {
        text = QStringLiteral("~") + text.mid(homeText.size());
    }
    if (text.size() <= maxLength) {
        return text;
    }
    const QStringList parts = text.split(kSeparator);
    const qsizetype driveC = parts.indexOf(QStringLiteral("drive_c"));
    if (driveC <= 0 || driveC >= parts.size() - 1) {
        return KeepEnd(parts, maxLength);
    }
    const QString inside = kSeparator + kEllipsis + kSeparator + parts.constLast();
    const QStringList prefix = parts.first(driveC);
    const QString wholePrefix = prefix.join(kSeparator);
    if (wholePrefix.size() + inside.size() <= maxLength) {
        return wholePrefix + inside;
    }
    return KeepEnd(prefix, maxLength - inside.size()) + inside;
}

QString InstallLabel(const locate::GameInstall& install, const std::filesystem::path& home) {
    return OriginLabel(install.origin) + QStringLiteral(" \u2014 ") +
           ShortPath(install.gameFolder, home);
}

}  // namespace settings
