#include "app/form1_handlers.h"

#include <utility>

#include "intro/starfield.h"
#include "music/uF_vb.h"
#include "settings/install_choice.h"
#include "settings/lit_ini.h"
#include "settings/remembered_folder.h"
#include "settings/remembered_music.h"
#include "settings/save_command.h"

namespace {

// Refreshes of Picture1 before the tune starts: by the wait after the second frame, the first
// picture has been painted and sent to the screen. The tune starts at the first wait after that
// which finds the player ready.
constexpr int kRefreshesBeforeTune = 2;

}  // namespace

Form1Handlers::Form1Handlers(win32::UserPrompts& prompts, StartOptions options)
    : prompts_(prompts), options_(std::move(options)) {}

void Form1Handlers::ShowForm() {
    if (!IsLoaded()) {
        Load();
    }
    ShowWindow();
}

void Form1Handlers::PumpEvents() {
    PumpWindowEvents();
    // The platform may activate a shown window some pumps late, or never: the first read of the
    // settings and the tune must not wait for it.
    if (IsWindowShown()) {
        RaiseActivateOnce();
    }
}

void Form1Handlers::WaitForEvents(std::chrono::nanoseconds maxWait) {
    WaitForWindowEvents(maxWait);
    StartTuneWhenDue();
}

void Form1Handlers::RefreshPicture1() {
    ShowPicture1();
    ++refreshes_;
}

void Form1Handlers::Load() {
    CreateControls();
    loaded_ = true;
    Form_Load();
}

void Form1Handlers::RaiseActivateOnce() {
    if (activated_ || !IsLoaded()) {
        return;
    }
    activated_ = true;
    Form_Activate();
}

void Form1Handlers::StartTuneWhenDue() {
    if (!tuneDue_ || refreshes_ == 0) {
        return;
    }
    // The player gets ready off the window's thread from the first picture on, so that neither
    // the first picture nor a frame waits for it.
    uF_vb::PreparePlayer();
    if (refreshes_ < kRefreshesBeforeTune || !uF_vb::PlayerPrepared()) {
        return;
    }
    tuneDue_ = false;
    tunePlaying_ = true;
    uF_vb::SetPlayerVolume(40);
    uF_vb::PlayModule(1, 0, 0);
}

void Form1Handlers::Form_Initialize() {
    intro::InitStarfield(*this);
}

// What the window starts on, at once: the default game folder, or, while the search still runs,
// the folder the default is when nothing is found; a folder given replaces either.
settings::GameFolders Form1Handlers::StartFolders() {
    settings::GameFolders start = TakeStartFolders();
    if (options_.binFolder) {
        start.defaultFolder = *options_.binFolder;
        start.source = settings::FolderSource::Given;
    }
    return start;
}

void Form1Handlers::SearchAnswered(settings::GameFolders found) {
    if (prompting_) {
        searchedWhilePrompting_ = std::move(found);
    } else {
        TakeSearchedFolders(std::move(found));
    }
}

// The installs found fill the menu. The default folder found becomes the start folder, as if
// Load had had it: unless a folder was given, or the user has chosen meanwhile, by picking a
// folder (the text changed) or saving (the status line shows a language). Once the window is
// activated the status line is read again.
void Form1Handlers::TakeSearchedFolders(settings::GameFolders found) {
    installs_ = std::move(found.installs);
    settings::LanguageControls controls = Controls();
    if (source_ == settings::FolderSource::Given || found.defaultFolder == startFolder_ ||
        controls.Path_Text.Text() != startFolder_ || !settings::ShowsNotFound(controls)) {
        return;
    }
    controls.Path_Text.SetText(found.defaultFolder);
    source_ = found.source;
    if (activated_) {
        settings::Lit_ini(controls);
    } else {
        settings::DescribeSettingsFile(controls);
    }
}

void Form1Handlers::TakeAnswerHeldWhilePrompting() {
    prompting_ = false;
    if (auto found = std::exchange(searchedWhilePrompting_, std::nullopt)) {
        TakeSearchedFolders(std::move(*found));
    }
}

// The question before the first save: only when the search found more than one install and
// the window took the first of them for want of anything better.
bool Form1Handlers::InstallChoiceDue() const {
    return !installChosen_ && source_ == settings::FolderSource::FirstFound && installs_.size() > 1;
}

void Form1Handlers::Form_Load() {
    SetTitle("Ostrevane - Language Selector *Multi 5*");
    settings::GameFolders start = StartFolders();
    settings::LanguageControls controls = Controls();
    controls.Path_Text.SetText(start.defaultFolder);
    startFolder_ = controls.Path_Text.Text();
    source_ = start.source;
    installs_ = std::move(start.installs);
    settings::DescribeSettingsFile(controls);
    musicOn_ = options_.playMusic && settings::RememberedMusicOn(settings::ToolSettingsFile());
    controls.Lang_Combo.SetText("English");
}

void Form1Handlers::Form_Activate() {
    settings::LanguageControls controls = Controls();
    settings::Lit_ini(controls);
    if (musicOn_) {
        // Volume 40, then the tune from resource 1, looping: a few frames later, from the frame
        // loop's wait, so that starting the sound output never holds the first picture back.
        tuneDue_ = true;
        StartTuneWhenDue();
    }
}

void Form1Handlers::Form_Unload() {
    EndProcess();
}

void Form1Handlers::Command1_Click() {
    // The command decides on the folder it started with; its boxes pump events, and a search
    // answer among them is taken up once it ends.
    prompting_ = true;
    settings::LanguageControls controls = Controls();
    bool save = true;
    if (InstallChoiceDue()) {
        save = settings::AskInstall(controls, prompts_, installs_, HomeFolder());
        installChosen_ = save;
    }
    if (save) {
        settings::SaveCommand(controls, prompts_);
    }
    TakeAnswerHeldWhilePrompting();
}

void Form1Handlers::SwitchToInstall(const std::string& binFolder) {
    settings::LanguageControls controls = Controls();
    controls.Path_Text.SetText(binFolder);
    settings::Lit_ini(controls);
    settings::RememberGameFolder(settings::ToolSettingsFile(), binFolder);
    installChosen_ = true;
}

// A folder without the settings file, then a cancel, leaves the window on the folder it was on.
void Form1Handlers::ChooseAnotherFolder() {
    prompting_ = true;
    settings::LanguageControls controls = Controls();
    const std::string before = controls.Path_Text.Text();
    if (settings::boite_dialogue(controls, prompts_)) {
        settings::RememberGameFolder(settings::ToolSettingsFile(), controls.Path_Text.Text());
        installChosen_ = true;
    } else if (controls.Path_Text.Text() != before) {
        controls.Path_Text.SetText(before);
        settings::Lit_ini(controls);
    }
    TakeAnswerHeldWhilePrompting();
}

void Form1Handlers::PlayMusic(bool on) {
    musicOn_ = on;
    settings::RememberMusicOn(settings::ToolSettingsFile(), on);
    if (on) {
        tuneDue_ = true;
        StartTuneWhenDue();
    } else {
        tuneDue_ = false;
        if (std::exchange(tunePlaying_, false)) {
            uF_vb::StopModule();
        }
    }
}
