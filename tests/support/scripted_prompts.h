#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win32/user_prompts.h"

namespace testing_support {

// A scripted user: records every box and picker in order and answers pickers from a list
// (nothing, once the list is used up, as a cancel would).
class ScriptedPrompts : public win32::UserPrompts {
public:
    struct Call {
        std::string kind;  // "MsgBox" or "BrowseForFolder"
        std::string text;  // the box's text, or the picker's prompt
        std::string title;
        int style = 0;

        bool operator==(const Call&) const = default;
    };

    // Queues the picker's next answer: a folder path, or nothing for a cancel.
    void NextFolder(std::optional<std::string> folder) { folders_.push_back(std::move(folder)); }

    // Runs while a box is open, before it is closed (to look at the window meanwhile).
    std::function<void(const Call&)> onMsgBox;

    void MsgBox(const std::string& text, const std::string& title, int style) override;
    std::optional<std::string> BrowseForFolder(const std::string& prompt) override;

    const std::vector<Call>& Calls() const { return calls_; }
    std::size_t Count(const std::string& kind) const;

private:
    std::deque<std::optional<std::string>> folders_;
    std::vector<Call> calls_;
};

}  // namespace testing_support
