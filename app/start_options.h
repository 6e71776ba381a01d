#pragma once

#include <optional>
#include <string>

// What the command line changes about the window's start.
struct StartOptions {
    // The game's bin folder the window starts on; none: the default folder.
    std::optional<std::string> binFolder;
    bool playMusic = true;
};
