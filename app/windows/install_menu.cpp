#include "app/windows/install_menu.h"

#include <utility>

#include "app/install_menu_items.h"
#include "widgets/windows/wide_text.h"

namespace {

// The items' command identifiers: the fixed ones, then one for each install from kFirstInstall.
constexpr UINT kChooseAnotherFolder = 1;
constexpr UINT kPlayMusic = 2;
constexpr UINT kFirstInstall = 16;

void Append(HMENU menu, UINT command, const std::string& text, UINT type, bool checked) {
    std::wstring wide = widgets::WideText(text);
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    item.fType = type;
    item.fState = checked ? MFS_CHECKED : MFS_UNCHECKED;
    item.wID = command;
    item.dwTypeData = wide.data();
    ::InsertMenuItemW(menu, static_cast<UINT>(::GetMenuItemCount(menu)), TRUE, &item);
}

}  // namespace

InstallMenu::InstallMenu(Handlers handlers) : handlers_(std::move(handlers)) {}

InstallMenu::~InstallMenu() {
    if (menu_ != nullptr) {
        ::DestroyMenu(menu_);
    }
}

void InstallMenu::Update(std::span<const locate::GameInstall> installs,
                         const std::string& currentBin, const std::filesystem::path& home,
                         bool musicOn) {
    if (open_) {
        return;
    }
    if (menu_ != nullptr) {
        ::DestroyMenu(menu_);
    }
    menu_ = ::CreatePopupMenu();
    binFolders_.clear();
    for (const install_menu_items::Item& item :
         install_menu_items::Items(installs, currentBin, home)) {
        Append(menu_, kFirstInstall + static_cast<UINT>(binFolders_.size()), item.text,
               MFT_STRING | MFT_RADIOCHECK, item.current);
        binFolders_.push_back(item.binFolder);
    }
    if (!binFolders_.empty()) {
        ::AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
    }
    Append(menu_, kChooseAnotherFolder, install_menu_items::kChooseAnotherFolder, MFT_STRING,
           false);
    Append(menu_, kPlayMusic, install_menu_items::kPlayMusic, MFT_STRING, musicOn);
    musicOn_ = musicOn;
}

void InstallMenu::Open(HWND owner, POINT at) {
    if (open_ || menu_ == nullptr) {
        return;
    }
    // The command comes back here rather than to the window, so that what it does (a picker, a
    // box) runs once the menu's own loop has ended. Until it is done the menu opens no more: the
    // folder dialog has no owner, and leaves the window open to a right click.
    open_ = true;
    const auto command = static_cast<UINT>(
        ::TrackPopupMenuEx(menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                           at.x, at.y, owner, nullptr));
    Take(command);
    open_ = false;
}

void InstallMenu::Take(UINT command) {
    if (command == kChooseAnotherFolder) {
        handlers_.chooseFolder();
    } else if (command == kPlayMusic) {
        handlers_.playMusic(!musicOn_);
    } else if (command >= kFirstInstall && command - kFirstInstall < binFolders_.size()) {
        handlers_.switchTo(binFolders_[command - kFirstInstall]);
    }
}
