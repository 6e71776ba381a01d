/*
 * Builds a menu whose lower part is made once, in the constructor, and whose upper part, the
 * installs, is rebuilt by each Update. The separator between them is the mark the installs are
 * inserted before. Choosing an item only calls the matching handler.
 */
#include "app/linux/install_menu.h"

#include <QAction>
#include <QActionGroup>

#include "app/install_menu_items.h"

namespace {

// An item's UTF-8 text as the menu shows it.
QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

InstallMenu::InstallMenu(QWidget& owner, Handlers handlers)
    : handlers_(std::move(handlers)), menu_(&owner), installs_(new QActionGroup(&menu_)) {
    menu_.setToolTipsVisible(true);
    installs_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    firstFixed_ = menu_.addSeparator();
    QAction* choose = menu_.addAction(Text(install_menu_items::kChooseAnotherFolder));
    QObject::connect(choose, &QAction::triggered, &menu_, [this] { handlers_.chooseFolder(); });
    playMusic_ = menu_.addAction(Text(install_menu_items::kPlayMusic));
    playMusic_->setCheckable(true);
    // triggered comes from the user's choice and not from setChecked, so SetMusicOn can set the
    // check mark without calling the handler back.
    QObject::connect(playMusic_, &QAction::triggered, &menu_,
                     [this](bool on) { handlers_.playMusic(on); });
}

void InstallMenu::Update(std::span<const locate::GameInstall> installs,
                         const std::string& currentBin, const std::filesystem::path& home) {
    // actions() returns a list of its own, so the loop holds while each deleted action leaves the
    // group.
    for (QAction* old : installs_->actions()) {
        menu_.removeAction(old);
        delete old;
    }
    for (const install_menu_items::Item& item :
         install_menu_items::Items(installs, currentBin, home)) {
        auto* action = new QAction(Text(item.text), installs_);
        action->setCheckable(true);
        action->setChecked(item.current);
        action->setToolTip(Text(item.fullPath));
        action->setStatusTip(Text(item.fullPath));
        // Inserting each before the same separator keeps the order of Items: A, then B, gives A,
        // B, separator.
        menu_.insertAction(firstFixed_, action);
        QObject::connect(action, &QAction::triggered, &menu_,
                         [this, bin = item.binFolder] { handlers_.switchTo(bin); });
    }
    firstFixed_->setVisible(!installs_->actions().isEmpty());
}

void InstallMenu::SetMusicOn(bool on) {
    playMusic_->setChecked(on);
}
