#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/form1_handlers.h"
#include "settings/game_folders.h"

class InstallMenu;
class QMenu;
class QPushButton;

namespace widgets {
class AutoSizeLabel;
class DropDownList;
class PathField;
class PictureBox;
}  // namespace widgets

// The program's one window, over Qt's widgets: the starfield's picture area on top, the
// language panel below. What it does is Form1Handlers'; this makes the controls and raises
// their events.
class Form1 : public QWidget, public Form1Handlers {
public:
    // How the process ends when the window closes; tests replace it.
    using EndProcessFunction = std::function<void()>;

    // Creates the window object and raises Initialize, whose handler runs the starfield: while
    // the program runs this does not return.
    static void CreateAndRun(win32::UserPrompts& prompts, const StartOptions& options);

    // The window object alone: no controls yet, nothing shown, no event raised.
    Form1(win32::UserPrompts& prompts, EndProcessFunction endProcess, StartOptions options = {});
    ~Form1() override;

    // StarfieldHost: Picture1 and the loop's end.
    win32::DeviceContext& Picture1HDC() override;
    intro::PictureSize Picture1ScaleSize() const override;
    intro::PictureSize Picture1OuterSize() const override;
    void UnloadForm() override;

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

    // Form1Handlers' hooks.
    void CreateControls() override;
    settings::LanguageControls Controls() override;
    void SetTitle(std::string_view title) override;
    void ShowWindow() override;
    bool IsWindowShown() const override { return isVisible(); }
    void PumpWindowEvents() override;
    void WaitForWindowEvents(std::chrono::nanoseconds maxWait) override;
    void ShowPicture1() override;
    void EndProcess() override { endProcess_(); }
    settings::GameFolders TakeStartFolders() override;
    std::filesystem::path HomeFolder() const override;

private:
    void CenterOnScreen();
    void KeepNormalSize();
    QPoint KeyboardMenuPosition() const;

    EndProcessFunction endProcess_;
    // The search's answer while it is still to come at Load.
    QFutureWatcher<settings::GameFolders> search_;
    std::unique_ptr<InstallMenu> menu_;
};
