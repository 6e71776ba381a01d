#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/start_options.h"
#include "intro/starfield_host.h"
#include "locate/game_install.h"
#include "settings/game_folders.h"
#include "settings/language_controls.h"

namespace win32 {
class UserPrompts;
}  // namespace win32

// What Form1 does, the same on every platform: its event handlers in the order the events come,
// the start-up through the starfield, the Save command, the tune, and the context menu's
// commands. Each platform's Form1 derives from it, makes the window and its controls, and raises
// the events; the hooks below are what it does for the handlers.
class Form1Handlers : public intro::StarfieldHost {
public:
    Form1Handlers(win32::UserPrompts& prompts, StartOptions options);

    // StarfieldHost: showing (loads the window first), pumping, refreshing Picture1. The tune is
    // started from the frame loop's wait once the first pictures are on screen.
    void ShowForm() override;
    void PumpEvents() override;
    void WaitForEvents(std::chrono::nanoseconds maxWait) override;
    void RefreshPicture1() override;

    bool IsLoaded() const { return loaded_; }
    bool HasActivated() const { return activated_; }
    bool MusicOn() const { return musicOn_; }

    // The context menu's commands: the install chosen is the game folder from now on, and at the
    // next start; the picker as Save opens it; the tune on or off, remembered.
    void SwitchToInstall(const std::string& binFolder);
    void ChooseAnotherFolder();
    void PlayMusic(bool on);

protected:
    // Event handlers, raised by the platform's window.
    void Form_Initialize();
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Command1_Click();

    // The window became active: raises Activate the first time.
    void RaiseActivateOnce();
    // The game search's answer, taken up at once unless a box of the Save command or the picker
    // is open, then once it closes.
    void SearchAnswered(settings::GameFolders found);

    const std::vector<locate::GameInstall>& Installs() const { return installs_; }
    int Refreshes() const { return refreshes_; }

    // What the platform's window does for the handlers.
    // Creates the controls as stored, nothing shown yet.
    virtual void CreateControls() = 0;
    virtual settings::LanguageControls Controls() = 0;
    virtual void SetTitle(std::string_view title) = 0;
    // Makes the window visible, centred on the screen, and asks for it to become active.
    virtual void ShowWindow() = 0;
    virtual bool IsWindowShown() const = 0;
    virtual void PumpWindowEvents() = 0;
    virtual void WaitForWindowEvents(std::chrono::nanoseconds maxWait) = 0;
    // Copies Picture1's persistent image to the screen.
    virtual void ShowPicture1() = 0;
    // Ends the process at once.
    virtual void EndProcess() = 0;
    // The game folders known when the window loads; the search's answer, when it is still to
    // come, the window hands to SearchAnswered from its event loop.
    virtual settings::GameFolders TakeStartFolders() = 0;
    // The folder a path's start is written ~ for, in the names of installs.
    virtual std::filesystem::path HomeFolder() const = 0;

private:
    void Load();
    void StartTuneWhenDue();
    settings::GameFolders StartFolders();
    void TakeSearchedFolders(settings::GameFolders found);
    void TakeAnswerHeldWhilePrompting();
    bool InstallChoiceDue() const;

    win32::UserPrompts& prompts_;
    StartOptions options_;
    bool loaded_ = false;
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
    bool prompting_ = false;
    std::optional<settings::GameFolders> searchedWhilePrompting_;
    // Once the user has said which install to use (the question before the first save, the
    // menu, the picker), the question is not asked again.
    bool installChosen_ = false;
};
