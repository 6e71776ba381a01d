#include "settings/lit_ini.h"

#include <QComboBox>
#include <QFile>

#include "settings/game_folder_text.h"
#include "widgets/auto_size_label.h"

namespace settings {

std::string SettingsFilePath(const LanguageControls& controls) {
    return SettingsFilePath(GameFolder(controls.Path_Text));
}

void Lit_ini(LanguageControls& controls) {
    const std::string value = ReadLanguage(GameFolder(controls.Path_Text));
    // The bare value is set first, then the prefix put in front of the caption as it now stands,
    // so that the status line never shows the prefix twice.
    controls.Lang_label.SetCaption(QString::fromStdString(value));
    controls.Lang_label.SetCaption(QString::fromUtf8(kStatusPrefix) +
                                   controls.Lang_label.Caption());
    DescribeSettingsFile(controls);
}

void DescribeSettingsFile(LanguageControls& controls) {
    // The game folder field is hidden: the status line is where the user learns which file it
    // speaks of, pointing at it or through a screen reader.
    const QString file = QFile::decodeName(QByteArray::fromStdString(SettingsFilePath(controls)));
    controls.Lang_label.setToolTip(file);
    controls.Lang_label.setAccessibleDescription(QString::fromUtf8(kStatusDescription) + file);
}

WriteResult WriteLanguage(const LanguageControls& controls) {
    return WriteLanguage(GameFolder(controls.Path_Text),
                         controls.Lang_Combo.currentText().toStdString());
}

bool ShowsNotFound(const LanguageControls& controls) {
    return controls.Lang_label.Caption() == QString::fromUtf8(kNotFoundStatus);
}

}  // namespace settings
