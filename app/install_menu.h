#pragma once

#include <QMenu>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "locate/game_search_linux.h"

class QAction;
class QActionGroup;

// Form1's context menu: every install of the game the search found, the one the window is on
// checked, then another folder through the picker, and the music switch.
class InstallMenu {
public:
    inline static const QString kChooseAnotherFolder =
        QStringLiteral("&Choose another folder\u2026");
    inline static const QString kPlayMusic = QStringLiteral("&Play music");

    struct Handlers {
        std::function<void(const std::string& binFolder)> switchTo;
        std::function<void()> chooseFolder;
        std::function<void(bool on)> playMusic;
    };

    InstallMenu(QWidget& owner, Handlers handlers);

    // Lists installs (home written ~), each with the language it holds, and its full path in its
    // tooltip and status tip;
    // the current bin folder checked, and listed first when it is none of them but holds the
    // settings file (a folder picked, given or remembered).
    void Update(std::span<const locate::GameInstall> installs, const std::string& currentBin,
                const std::filesystem::path& home);
    void SetMusicOn(bool on);

    QMenu& Menu() { return menu_; }

private:
    void AddInstall(const QString& text, const std::filesystem::path& gameFolder, bool current);

    Handlers handlers_;
    QMenu menu_;
    QActionGroup* installs_;
    QAction* firstFixed_;
    QAction* playMusic_;
};
