#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "settings/language_controls.h"
#include "widgets/auto_size_label.h"

namespace testing_support {

// The three controls the settings code acts on, as the window has them.
struct LanguagePanel {
    LanguagePanel(const std::string& folder, const QString& language);

    settings::LanguageControls Controls() { return {pathText, langLabel, langCombo}; }
    std::string Status() const { return langLabel.Caption().toStdString(); }
    // The game folder Path_Text holds, as bytes.
    std::string Folder() const;

    QWidget panel;
    QLineEdit pathText{&panel};
    widgets::AutoSizeLabel langLabel{&panel, "Current Language : Language not found"};
    QComboBox langCombo{&panel};
};

}  // namespace testing_support
