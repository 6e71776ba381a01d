#pragma once

#include <QMenu>
#include <filesystem>
#include <span>
#include <string>

#include "app/install_menu_items.h"
#include "locate/game_search_linux.h"

class QAction;
class QActionGroup;

// Form1's context menu: every install of the game the search found, the one the window is on
// checked, then another folder through the picker, and the music switch.
class InstallMenu {
public:
    using Handlers = install_menu_items::Handlers;

    InstallMenu(QWidget& owner, Handlers handlers);

    // Lists the installs install_menu_items gives, each with its full path in its tooltip and
    // status tip.
    void Update(std::span<const locate::GameInstall> installs, const std::string& currentBin,
                const std::filesystem::path& home);
    void SetMusicOn(bool on);

    QMenu& Menu() { return menu_; }

private:
    Handlers handlers_;
    QMenu menu_;
    QActionGroup* installs_;
    QAction* firstFixed_;
    QAction* playMusic_;
};
