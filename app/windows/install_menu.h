#pragma once

#include <windows.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/install_menu_items.h"
#include "locate/game_install.h"

// Form1's context menu over Win32: a popup menu of every install of the game the search found,
// the one the window is on checked, then another folder through the picker, and the music
// switch.
class InstallMenu {
public:
    using Handlers = install_menu_items::Handlers;

    explicit InstallMenu(Handlers handlers);
    InstallMenu(const InstallMenu&) = delete;
    InstallMenu& operator=(const InstallMenu&) = delete;
    ~InstallMenu();

    // Makes the menu anew, unless it is open: the installs install_menu_items gives, each a radio
    // item, and a separator after them when there are any; then the picker, and the music switch
    // checked while the tune is wanted.
    void Update(std::span<const locate::GameInstall> installs, const std::string& currentBin,
                const std::filesystem::path& home, bool musicOn);

    HMENU Handle() const { return menu_; }

    // Opens the menu at a point of the screen for owner, and returns once it has closed, after
    // doing what the item taken says (nothing when none was); does nothing while that runs. The
    // system tracks the menu in a modal loop of its own, as it runs a message box's: until it
    // closes, the window's frame loop stands still.
    void Open(HWND owner, POINT at);

private:
    void Take(UINT command);

    Handlers handlers_;
    HMENU menu_ = nullptr;
    // The bin folder of each install item, in the menu's order, and the switch as it was shown.
    std::vector<std::string> binFolders_;
    bool musicOn_ = false;
    bool open_ = false;
};
