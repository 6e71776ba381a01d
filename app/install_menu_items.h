#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "locate/game_install.h"

// The installs Form1's context menu lists, the same on every platform: each platform's menu
// shows these items, then a separator, kChooseAnotherFolder and kPlayMusic.
namespace install_menu_items {

// An item's text marks its key with '&' before it; a '&' of the text itself is written "&&".
inline constexpr const char* kChooseAnotherFolder = "&Choose another folder\u2026";
inline constexpr const char* kPlayMusic = "&Play music";

// What the items do: an install moves the window to its bin folder, the next one opens the
// picker, the last turns the tune on or off.
struct Handlers {
    std::function<void(const std::string& binFolder)> switchTo;
    std::function<void()> chooseFolder;
    std::function<void(bool on)> playMusic;
};

struct Item {
    std::string text;       // UTF-8, "&1 " to "&9 " before it for the first nine
    std::string fullPath;   // the game folder's whole path, for a tooltip
    std::string binFolder;  // the path's bytes, not the text shown: a name need not be UTF-8
    bool current = false;   // the folder the window is on
};

// Every install (home written ~), each with the language it holds; the current bin folder
// checked, and listed first as "This folder" when it is none of them but holds the settings
// file (a folder picked, given or remembered).
std::vector<Item> Items(std::span<const locate::GameInstall> installs,
                        const std::string& currentBin, const std::filesystem::path& home);

}  // namespace install_menu_items
