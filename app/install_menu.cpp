/*
 * Keeps a context menu whose upper part is rebuilt on each Update and whose lower part, made once
 * in the constructor, stays. The action group holds just the install entries, so it serves as the
 * list of what to remove, as the count that numbers the next entry, and as what keeps one of them
 * checked. Clicks go out through the handlers; an install entry passes on its bin folder.
 */
#include "app/install_menu.h"

#include <QAction>
#include <QActionGroup>
#include <system_error>

#include "settings/install_label.h"
#include "settings/language_file.h"

namespace {

// Whether an install's bin folder is the game folder text: the same path, or two names of one
// folder (a link, a remembered path written otherwise).
bool SameBinFolder(const std::filesystem::path& gameFolder, const std::string& currentBin) {
    const std::filesystem::path bin = gameFolder / locate::kBinFolderName;
    // Compared as text first, so "/g/x/../bin" and "/g/bin" match even when the folder does not
    // exist.
    if (bin.lexically_normal() == std::filesystem::path(currentBin).lexically_normal()) {
        return true;
    }
    // With an error code the call does not throw; a folder that cannot be looked up counts as no
    // match.
    std::error_code error;
    return std::filesystem::equivalent(bin, currentBin, error) && !error;
}

// A label's UTF-8 text as the menu shows it.
QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Up to nine installs get a digit the keyboard picks them by.
QString WithAccelerator(int index, const QString& text) {
    QString escaped = text;
    // Qt takes a single '&' as the mark of a key, so those of the text are doubled before the
    // digit's own is added: "A & B" at index 0 becomes "&1 A && B".
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return index < 9 ? QStringLiteral("&%1 %2").arg(index + 1).arg(escaped) : escaped;
}

}  // namespace

// The group is a child of menu_, so menu_ has to stay declared before installs_ in the class.
InstallMenu::InstallMenu(QWidget& owner, Handlers handlers)
    : handlers_(std::move(handlers)), menu_(&owner), installs_(new QActionGroup(&menu_)) {
    menu_.setToolTipsVisible(true);
    installs_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    firstFixed_ = menu_.addSeparator();
    QAction* choose = menu_.addAction(kChooseAnotherFolder);
    QObject::connect(choose, &QAction::triggered, &menu_, [this] { handlers_.chooseFolder(); });
    playMusic_ = menu_.addAction(kPlayMusic);
    playMusic_->setCheckable(true);
    QObject::connect(playMusic_, &QAction::triggered, &menu_,
                     [this](bool on) { handlers_.playMusic(on); });
}

void InstallMenu::Update(std::span<const locate::GameInstall> installs,
                         const std::string& currentBin, const std::filesystem::path& home) {
    // Deleting an action also takes it out of the group, and actions() returns a list of its own,
    // so the loop is not disturbed. The numbering starts again from an empty group.
    for (QAction* old : installs_->actions()) {
        menu_.removeAction(old);
        delete old;
    }
    // All installs are checked before one is added, because the entry for an unlisted folder has
    // to come first and takes the digit 1.
    bool listed = false;
    for (const locate::GameInstall& install : installs) {
        listed = listed || SameBinFolder(install.gameFolder, currentBin);
    }
    if (!listed && settings::HoldsSettingsFile(currentBin)) {
        const std::filesystem::path gameFolder = std::filesystem::path(currentBin).parent_path();
        AddInstall(QStringLiteral("This folder \u2014 ") +
                       Text(settings::HeldLanguage(currentBin)) + QStringLiteral(" \u2014 ") +
                       Text(settings::ShortPath(gameFolder, home)),
                   gameFolder, true);
    }
    for (const locate::GameInstall& install : installs) {
        AddInstall(Text(settings::InstallLabel(install, home)), install.gameFolder,
                   SameBinFolder(install.gameFolder, currentBin));
    }
    firstFixed_->setVisible(!installs_->actions().isEmpty());
}

void InstallMenu::AddInstall(const QString& text, const std::filesystem::path& gameFolder,
                             bool current) {
    // The text is made before the action exists, so the group's size is the new entry's index from
    // 0. Having the group as parent puts the action in it.
    auto* action = new QAction(WithAccelerator(static_cast<int>(installs_->actions().size()), text),
                               installs_);
    action->setCheckable(true);
    action->setChecked(current);
    const QString full = Text(settings::DisplayPath(gameFolder));
    action->setToolTip(full);
    action->setStatusTip(full);
    menu_.insertAction(firstFixed_, action);
    // The path's bytes, not the text shown: a name need not be UTF-8.
    const std::string bin = settings::BinFolderOf(gameFolder);
    // Choosing the entry already checked calls switchTo too.
    QObject::connect(action, &QAction::triggered, &menu_, [this, bin] { handlers_.switchTo(bin); });
}

void InstallMenu::SetMusicOn(bool on) {
    // setChecked does not emit triggered, so the playMusic handler is not called back from here.
    playMusic_->setChecked(on);
}
