#include "settings/install_label.h"

#include <QFile>
#include <QStringList>

#include "settings/language_file.h"

namespace settings {
namespace {

const QString kEllipsis = QStringLiteral("\u2026");
const QString kSeparator = QStringLiteral("/");
const QString kDash = QStringLiteral(" \u2014 ");

// A language a menu item gives whole; a longer value (a key may hold anything) is cut.
constexpr qsizetype kMaxLanguageLength = 24;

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

QString OriginLabel(const locate::GameInstall& install) {
    switch (install.origin) {
        case locate::Origin::WinePrefix:
            return QStringLiteral("Wine");
        case locate::Origin::SteamLibrary:
            return install.flatpak ? QStringLiteral("Steam (Flatpak)") : QStringLiteral("Steam");
        case locate::Origin::ProtonPrefix:
            return install.flatpak ? QStringLiteral("Steam (Flatpak, Proton)")
                                   : QStringLiteral("Steam (Proton)");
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

QString HeldLanguage(const std::string& binFolder) {
    const std::optional<std::string> value = ReadLanguage(binFolder);
    if (!value || value->empty()) {
        return QStringLiteral("no language");
    }
    const QString text = QString::fromStdString(*value);
    return text.size() <= kMaxLanguageLength ? text : text.left(kMaxLanguageLength - 1) + kEllipsis;
}

QString InstallLabel(const locate::GameInstall& install, const std::filesystem::path& home) {
    return OriginLabel(install) + kDash + HeldLanguage(BinFolderOf(install.gameFolder)) + kDash +
           ShortPath(install.gameFolder, home);
}

}  // namespace settings
