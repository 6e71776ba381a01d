#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/form1_handlers.h"
#include "app/windows/form1_layout.h"
#include "app/windows/install_menu.h"

// The program's one window, over Win32: the starfield's picture area on top, the language panel
// below. What it does is Form1Handlers'; this makes the window and its controls, raises their
// events and moves the focus between them.
class Form1 : public Form1Handlers {
public:
    // How the process ends when the window closes; tests replace it.
    using EndProcessFunction = std::function<void()>;

    // Creates the window object and raises Initialize, whose handler runs the starfield: while
    // the program runs this does not return. The prompts are the system's, modal to the window.
    static void CreateAndRun(const StartOptions& options);

    // The window object alone: no window or controls yet, nothing shown, no event raised.
    Form1(win32::UserPrompts& prompts, EndProcessFunction endProcess, StartOptions options = {});
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;
    ~Form1() override;

    // The window; null until it is loaded.
    HWND Handle() const { return window_; }

    // StarfieldHost: Picture1 and the loop's end.
    win32::DeviceContext& Picture1HDC() override;
    intro::PictureSize Picture1ScaleSize() const override;
    intro::PictureSize Picture1OuterSize() const override;
    void UnloadForm() override;

    // The context menu as it would open now (the window must be loaded), and opening it at a
    // point of the screen; it returns once the menu has closed.
    const InstallMenu& ContextMenu();
    void ShowContextMenu(POINT at);

    // The controls, in the order they are created; null until the window is loaded.
    widgets::EditField* Path_Text = nullptr;
    HWND Picture2 = nullptr;
    HWND Command1 = nullptr;
    widgets::ComboList* Lang_Combo = nullptr;
    widgets::StaticLabel* Name_Label = nullptr;
    widgets::StaticLabel* Label2 = nullptr;
    widgets::StaticLabel* Lang_label = nullptr;
    widgets::PictureBox* Picture1 = nullptr;

protected:
    // Form1Handlers' hooks.
    void CreateControls() override;
    settings::LanguageControls Controls() override;
    void SetTitle(std::string_view title) override;
    void ShowWindow() override;
    bool IsWindowShown() const override;
    void PumpWindowEvents() override;
    void WaitForWindowEvents(std::chrono::nanoseconds maxWait) override;
    void ShowPicture1() override;
    void EndProcess() override { endProcess_(); }
    settings::GameFolders TakeStartFolders() override;
    std::filesystem::path HomeFolder() const override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Activated(bool active);
    // The window's own keyboard handling, before a key goes to the control with the focus: Tab
    // and Shift+Tab move the focus, Return presses Command1 while it has the focus, and the Menu
    // key and Shift+F10 open the context menu whichever control has it (the drop-down list would
    // keep Shift+F10 for itself, and Wine's window procedure makes nothing of the Menu key).
    bool TakeKey(const MSG& message);
    void MoveFocus(bool backwards);
    POINT KeyboardMenuPosition() const;
    void CenterOnScreen();

    EndProcessFunction endProcess_;
    HWND window_ = nullptr;
    std::optional<form1_layout::Fonts> fonts_;
    form1_layout::Controls controls_;
    // The tab stops in their order, and the one that has, or last had, the focus.
    std::array<HWND, 4> tabStops_{};
    HWND focus_ = nullptr;
    std::unique_ptr<InstallMenu> menu_;
};
