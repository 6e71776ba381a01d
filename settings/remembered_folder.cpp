#include "settings/remembered_folder.h"

#include <QSettings>
#include <QString>

namespace settings {
namespace {

const QString kGameFolderKey = QStringLiteral("gameFolder");

}  // namespace

std::filesystem::path ToolSettingsFile(const locate::SearchPlaces& places) {
    const std::filesystem::path config = locate::ConfigHome(places);
    return config.empty() ? config : config / "ostrevane" / "ostrevane-language.conf";
}

std::optional<std::string> StoredGameFolder(const locate::SearchPlaces& places) {
    const std::filesystem::path file = ToolSettingsFile(places);
    if (file.empty()) {
        return std::nullopt;
    }
    const QSettings stored(QString::fromStdString(file.string()), QSettings::IniFormat);
    const QString folder = stored.value(kGameFolderKey).toString();
    return folder.isEmpty() ? std::nullopt : std::optional(folder.toStdString());
}

std::optional<std::string> RememberedGameFolder(const locate::SearchPlaces& places) {
    std::optional<std::string> folder = StoredGameFolder(places);
    return folder && locate::HoldsSettingsFile(*folder) ? folder : std::nullopt;
}

void RememberGameFolder(const locate::SearchPlaces& places, const std::string& binFolder) {
    const std::filesystem::path file = ToolSettingsFile(places);
    if (file.empty()) {
        return;
    }
    QSettings stored(QString::fromStdString(file.string()), QSettings::IniFormat);
    stored.setValue(kGameFolderKey, QString::fromStdString(binFolder));
    stored.sync();  // its status is not looked at: see above
}

}  // namespace settings
