#include "settings/lit_ini.h"

namespace settings {

std::string SettingsFilePath(const LanguageControls& controls) {
    return SettingsFilePath(controls.Path_Text.Text());
}

void Lit_ini(LanguageControls& controls) {
    // The status line alone says "not found", with the read's default value.
    const std::string value = ReadLanguage(controls.Path_Text.Text()).value_or(kDefaultValue);
    // The bare value is set first, then the prefix put in front of the caption as it now stands,
    // so that the status line never shows the prefix twice.
    controls.Lang_label.SetCaption(value);
    controls.Lang_label.SetCaption(kStatusPrefix + controls.Lang_label.Caption());
    DescribeSettingsFile(controls);
}

void DescribeSettingsFile(LanguageControls& controls) {
    // The game folder field is hidden: the status line is where the user learns which file it
    // speaks of, pointing at it or through a screen reader.
    const std::string file = SettingsFilePath(controls);
    controls.Lang_label.SetToolTip(file);
    controls.Lang_label.SetDescription(kStatusDescription + file);
}

WriteResult WriteLanguage(const LanguageControls& controls) {
    return WriteLanguage(controls.Path_Text.Text(), controls.Lang_Combo.Text());
}

bool ShowsNotFound(const LanguageControls& controls) {
    return controls.Lang_label.Caption() == kNotFoundStatus;
}

}  // namespace settings
