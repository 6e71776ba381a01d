#include "settings/lit_ini.h"

#include <QComboBox>
#include <QLineEdit>
#include <span>

#include "ini/ini_profile.h"
#include "text/ansi_text.h"
#include "widgets/auto_size_label.h"

namespace settings {

namespace {
constexpr std::size_t kReadBufferSize = 255;
}

std::string SettingsFilePath(const LanguageControls& controls) {
    return controls.Path_Text.text().toStdString() + "/" + kSettingsFileName;
}

void Lit_ini(LanguageControls& controls) {
    // 1. The read buffer: 255 spaces.
    std::string buffer(kReadBufferSize, ' ');
    // 2-3. The file path, as 8-bit text.
    const std::string path = SettingsFilePath(controls);
    // 4. The read; the count says how much of the buffer it filled.
    const std::uint32_t count = platform::GetPrivateProfileStringA(
        kSection, kKey, kDefaultValue, std::span<char>(buffer.data(), buffer.size()), path);
    // 5. Back to wide text.
    const std::string value = platform::GameTextToUtf8(std::string_view(buffer.data(), count));
    // 6. The bare value first...
    controls.Lang_label.SetCaption(QString::fromStdString(value));
    // 7. ...then the prefix in front of what was just set, so it never doubles.
    controls.Lang_label.SetCaption(QString::fromUtf8(kStatusPrefix) +
                                   controls.Lang_label.Caption());
}

std::int32_t WriteLanguage(const LanguageControls& controls) {
    const std::string language = controls.Lang_Combo.currentText().toStdString();
    return platform::WritePrivateProfileStringA(kSection, kKey, language,
                                                SettingsFilePath(controls));
}

bool ShowsNotFound(const LanguageControls& controls) {
    return controls.Lang_label.Caption() == QString::fromUtf8(kNotFoundStatus);
}

}  // namespace settings
