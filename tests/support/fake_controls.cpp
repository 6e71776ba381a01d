/*
 * Builds the panel over plain values; the list gets its items before a language is chosen.
 */
#include "tests/support/fake_controls.h"

#include "settings/languages.h"

namespace testing_support {

LanguagePanel::LanguagePanel(const std::string& folder, std::string_view language)
    : langCombo({settings::kLanguages.begin(), settings::kLanguages.end()}) {
    pathText.SetText(folder);
    langCombo.SetText(language);
}

}  // namespace testing_support
