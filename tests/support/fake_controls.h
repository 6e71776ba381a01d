#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/language_controls.h"
#include "widgets/controls.h"

// The controls the settings code acts on, over plain values: no toolkit, so the Save command and
// the status line are tested the same on every platform.
namespace testing_support {

class FakeTextField : public widgets::TextField {
public:
    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override { text_ = text; }

private:
    std::string text_;
};

class FakeLabel : public widgets::Label {
public:
    explicit FakeLabel(std::string caption = {}) : caption_(std::move(caption)) {}

    std::string Caption() const override { return caption_; }
    void SetCaption(std::string_view caption) override { caption_ = caption; }
    void SetToolTip(std::string_view text) override { toolTip = text; }
    void SetDescription(std::string_view text) override { description = text; }

    std::string toolTip;
    std::string description;

private:
    std::string caption_;
};

// Like the window's list: a text that is none of its items selects nothing.
class FakeDropDown : public widgets::DropDown {
public:
    explicit FakeDropDown(std::vector<std::string> items) : items_(std::move(items)) {}

    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override {
        for (const std::string& item : items_) {
            if (item == text) {
                text_ = item;
            }
        }
    }

private:
    std::vector<std::string> items_;
    std::string text_;
};

// The three controls the settings code acts on, as the window holds them: the game folder, the
// status line as the window is created, and the languages' drop-down with one chosen.
struct LanguagePanel {
    LanguagePanel(const std::string& folder, std::string_view language);

    settings::LanguageControls Controls() { return {pathText, langLabel, langCombo}; }
    std::string Status() const { return langLabel.Caption(); }
    std::string Folder() const { return pathText.Text(); }

    FakeTextField pathText;
    FakeLabel langLabel{"Current Language : Language not found"};
    FakeDropDown langCombo;
};

}  // namespace testing_support
