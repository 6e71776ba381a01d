#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/start_options.h"
#include "intro/starfield_host.h"
#include "locate/game_search.h"
#include "settings/game_folder.h"
#include "settings/language_controls.h"

class InstallMenu;
class QMenu;
class QPushButton;

namespace widgets {
class AutoSizeLabel;
class DropDownList;
class PathField;
class PictureBox;
}  // namespace widgets

namespace win32 {
class UserPrompts;
}  // namespace win32

// The program's one window: the starfield's picture area on top, the language panel below.
class Form1 : public QWidget, public intro::StarfieldHost {
public:
    // How the process ends when the window closes; tests replace it.
    using EndProcess = std::function<void()>;

    // Creates the window object and raises Initialize, whose handler runs the starfield: while
    // the program runs this does not return.
    static void CreateAndRun(win32::UserPrompts& prompts, const StartOptions& options);

    // The window object alone: no controls yet, nothing shown, no event raised.
    Form1(win32::UserPrompts& prompts, EndProcess endProcess, StartOptions options = {});
    ~Form1() override;

    // StarfieldHost: showing (loads the window first), pumping, Picture1.
    void ShowForm() override;
    void PumpEvents() override;
    void WaitForEvents(std::chrono::nanoseconds maxWait) override;
    win32::DeviceContext& Picture1HDC() override;
    intro::PictureSize Picture1ScaleSize() const override;
    intro::PictureSize Picture1OuterSize() const override;
    void RefreshPicture1() override;
    void UnloadForm() override;

    bool IsLoaded() const { return Picture1 != nullptr; }
    bool HasActivated() const { return activated_; }
    bool MusicOn() const { return musicOn_; }

    // The context menu as it would open now (the window must be loaded), and opening it at a
    // point of the screen.
    QMenu& ContextMenu();
    void ShowContextMenu(const QPoint& globalPosition);

    // The controls, in the order they are created; null until the window is loaded.
    widgets::PathField* Path_Text = nullptr;
    QWidget* Picture2 = nullptr;
    QPushButton* Command1 = nullptr;
    widgets::DropDownList* Lang_Combo = nullptr;
    widgets::AutoSizeLabel* Name_Label = nullptr;
    widgets::AutoSizeLabel* Label2 = nullptr;
    widgets::AutoSizeLabel* Lang_label = nullptr;
    widgets::PictureBox* Picture1 = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Load();
    void CreateControls();
    void CenterOnScreen();
    void KeepNormalSize();
    void RaiseActivateOnce();
    void StartTuneWhenDue();
    settings::LanguageControls Controls();
    settings::GameFolders StartFolders();
    void SearchAnswered();
    void TakeSearchedFolders(settings::GameFolders found);
    bool InstallChoiceDue() const;
    QPoint KeyboardMenuPosition() const;

    // The context menu's commands.
    void SwitchToInstall(const std::string& binFolder);
    void ChooseAnotherFolder();
    void PlayMusic(bool on);

    // Event handlers.
    void Form_Initialize();
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Command1_Click();

    win32::UserPrompts& prompts_;
    EndProcess endProcess_;
    StartOptions options_;
    bool activated_ = false;
    // Whether the tune is wanted (the command line and the remembered switch), waits for the
    // first pictures to be on screen (see Form_Activate), and was started.
    bool musicOn_ = true;
    bool tuneDue_ = false;
    bool tunePlaying_ = false;
    int refreshes_ = 0;
    // The game folder Load set and where it came from, the installs found, and the search's
    // answer when it was still to come then; an answer that comes while a box of the Save
    // command or the picker is open waits for its end.
    std::string startFolder_;
    settings::FolderSource source_ = settings::FolderSource::Nothing;
    std::vector<locate::GameInstall> installs_;
    QFutureWatcher<settings::GameFolders> search_;
    bool prompting_ = false;
    std::optional<settings::GameFolders> searchedWhilePrompting_;
    // Once the user has said which install to use (the question before the first save, the
    // menu, the picker), the question is not asked again.
    bool installChosen_ = false;
    std::unique_ptr<InstallMenu> menu_;
};
