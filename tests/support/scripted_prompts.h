#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win32/user_prompts.h"

namespace testing_support {

// A scripted user: records every box, picker and list in order, and answers pickers and lists
// from queues of their own (nothing, once a queue is used up, as a cancel would).
class ScriptedPrompts : public win32::UserPrompts {
public:
    struct Call {
        std::string kind;  // "MsgBox", "BrowseForFolder" or "ChooseFromList"
        std::string text;  // the box's text, or the picker's or the list's prompt
        std::string title;
        int style = 0;

        bool operator==(const Call&) const = default;
    };

    // Queues the picker's next answer: a folder path, or nothing for a cancel.
    void NextFolder(std::optional<std::string> folder) { folders_.push_back(std::move(folder)); }

    // Queues the next list's answer: the index of a choice, or nothing for a cancel.
    void NextChoice(std::optional<std::size_t> choice) { choices_.push_back(choice); }

    // Runs while a box is open, before it is closed (to look at the window meanwhile).
    std::function<void(const Call&)> onMsgBox;

    void MsgBox(const std::string& text, const std::string& title, int style) override;
    std::optional<std::string> BrowseForFolder(const std::string& prompt) override;
    std::optional<std::size_t> ChooseFromList(const std::string& title, const std::string& prompt,
                                              const std::vector<std::string>& choices) override;

    const std::vector<Call>& Calls() const { return calls_; }
    // The choices of the last list shown.
    const std::vector<std::string>& LastChoices() const { return lastChoices_; }
    std::size_t Count(const std::string& kind) const;

private:
    std::deque<std::optional<std::string>> folders_;
    std::deque<std::optional<std::size_t>> choices_;
    std::vector<Call> calls_;
    std::vector<std::string> lastChoices_;
};

}  // namespace testing_support
