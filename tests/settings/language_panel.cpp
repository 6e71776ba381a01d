#include "tests/settings/language_panel.h"

namespace testing_support {

LanguagePanel::LanguagePanel(const std::string& folder, const QString& language) {
    pathText.setText(QString::fromStdString(folder));
    langCombo.addItems({"English", "German", "French", "Italian", "Spanish"});
    langCombo.setCurrentText(language);
}

}  // namespace testing_support
