#include "tests/support/scripted_prompts.h"

#include <algorithm>

namespace testing_support {

void ScriptedPrompts::MsgBox(const std::string& text, const std::string& title, int style) {
    calls_.push_back({"MsgBox", text, title, style});
    if (onMsgBox) {
        onMsgBox(calls_.back());
    }
}

std::optional<std::string> ScriptedPrompts::BrowseForFolder(const std::string& prompt) {
    calls_.push_back({"BrowseForFolder", prompt, "", 0});
    if (folders_.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> folder = std::move(folders_.front());
    folders_.pop_front();
    return folder;
}

std::size_t ScriptedPrompts::Count(const std::string& kind) const {
    return static_cast<std::size_t>(
        std::ranges::count_if(calls_, [&](const Call& call) { return call.kind == kind; }));
}

}  // namespace testing_support
