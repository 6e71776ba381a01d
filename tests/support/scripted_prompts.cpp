/*
 * Plays the user for code that shows prompts. A request is logged first and then answered from the
 * front of its own queue, each answer serving once, so a test queues its answers before the code
 * under test runs and reads the log afterwards.
 */
#include "tests/support/scripted_prompts.h"

#include <algorithm>

namespace testing_support {

void ScriptedPrompts::MsgBox(const std::string& text, const std::string& title, int style) {
    calls_.push_back({"MsgBox", text, title, style});
    if (onMsgBox) {
        // The hook gets a reference into calls_, which holds only until another prompt is logged.
        onMsgBox(calls_.back());
    }
}

std::optional<std::string> ScriptedPrompts::BrowseForFolder(const std::string& prompt) {
    calls_.push_back({"BrowseForFolder", prompt, "", 0});
    // The caller cannot tell a used-up queue from a queued cancel.
    if (folders_.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> folder = std::move(folders_.front());
    folders_.pop_front();
    return folder;
}

std::optional<std::size_t> ScriptedPrompts::ChooseFromList(
    const std::string& title, const std::string& prompt, const std::vector<std::string>& choices) {
    calls_.push_back({"ChooseFromList", prompt, title, 0});
    // Kept before the answer is looked up, so a cancelled list can be inspected too.
    lastChoices_ = choices;
    if (choices_.empty()) {
        return std::nullopt;
    }
    const std::optional<std::size_t> choice = choices_.front();
    choices_.pop_front();
    return choice;
}

std::size_t ScriptedPrompts::Count(const std::string& kind) const {
    return static_cast<std::size_t>(
        std::ranges::count_if(calls_, [&](const Call& call) { return call.kind == kind; }));
}

}  // namespace testing_support
