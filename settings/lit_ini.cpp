#include "settings/lit_ini.h"

#include <QComboBox>

#include "settings/game_folder_text.h"
#include "widgets/auto_size_label.h"

namespace settings {

std::string SettingsFilePath(const LanguageControls& controls) {
    return SettingsFilePath(GameFolder(controls.Path_Text));
}

void Lit_ini(LanguageControls& controls) {
    // 1-5. The read of the settings file in the folder the game folder text names.
    const std::string value = ReadLanguage(GameFolder(controls.Path_Text));
    // 6. The bare value first...
    controls.Lang_label.SetCaption(QString::fromStdString(value));
    // 7. ...then the prefix in front of what was just set, so it never doubles.
    controls.Lang_label.SetCaption(QString::fromUtf8(kStatusPrefix) +
                                   controls.Lang_label.Caption());
}

WriteResult WriteLanguage(const LanguageControls& controls) {
    return WriteLanguage(GameFolder(controls.Path_Text),
                         controls.Lang_Combo.currentText().toStdString());
}

bool ShowsNotFound(const LanguageControls& controls) {
    return controls.Lang_label.Caption() == QString::fromUtf8(kNotFoundStatus);
}

}  // namespace settings
