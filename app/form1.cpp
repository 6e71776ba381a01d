#include "app/form1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <cstdio>
#include <cstdlib>

#include "app/app_identity.h"
#include "app/form1_accessibility.h"
#include "app/form1_layout.h"
#include "app/install_menu.h"
#include "intro/starfield.h"
#include "music/uF_vb.h"
#include "settings/game_folder_text.h"
#include "settings/install_choice.h"
#include "settings/lit_ini.h"
#include "settings/remembered_folder.h"
#include "settings/remembered_music.h"
#include "settings/save_command.h"
#include "widgets/auto_size_label.h"
#include "widgets/event_pump.h"
#include "widgets/picture_box.h"

namespace {

// Closing the window ends the process at once: nothing is saved or shut down in order.
void EndProcessNow() {
    std::fflush(nullptr);
    std::_Exit(0);
}

// Refreshes of Picture1 before the tune starts: by the wait after the second frame, the first
// picture has been painted and sent to the screen. The tune starts at the first wait after that
// which finds the player loaded.
constexpr int kRefreshesBeforeTune = 2;

}  // namespace

void Form1::CreateAndRun(win32::UserPrompts& prompts, const StartOptions& options) {
    auto form = std::make_unique<Form1>(prompts, EndProcessNow, options);
    form->Form_Initialize();
}

Form1::Form1(win32::UserPrompts& prompts, EndProcess endProcess, StartOptions options)
    : QWidget(nullptr, form1_layout::kWindowFlags),
      prompts_(prompts),
      endProcess_(std::move(endProcess)),
      options_(std::move(options)) {}

Form1::~Form1() = default;

void Form1::ShowForm() {
    if (!IsLoaded()) {
        Load();
    }
    CenterOnScreen();
    show();
    // Without a window manager a shown window is not made active unless asked.
    activateWindow();
    raise();
}

void Form1::PumpEvents() {
    widgets::PumpEvents();
    // The platform may activate a shown window some pumps late, or never: the first read of the
    // settings and the tune must not wait for it.
    if (isVisible()) {
        RaiseActivateOnce();
    }
}

void Form1::WaitForEvents(std::chrono::nanoseconds maxWait) {
    widgets::WaitForEvents(maxWait);
    StartTuneWhenDue();
}

win32::DeviceContext& Form1::Picture1HDC() {
    return Picture1->hDC();
}

intro::PictureSize Form1::Picture1ScaleSize() const {
    return {Picture1->ScaleSize().width(), Picture1->ScaleSize().height()};
}

intro::PictureSize Form1::Picture1OuterSize() const {
    return {Picture1->OuterSize().width(), Picture1->OuterSize().height()};
}

void Form1::RefreshPicture1() {
    Picture1->Refresh();
    ++refreshes_;
    // Decoding the icon in all its sizes and handing them to the window system would hold the
    // first picture back; the window manager takes the icon as well a moment after (the figure
    // is in app/process_tuning.h).
    if (refreshes_ == 1) {
        setWindowIcon(app_identity::ApplicationIcon());
    }
}

void Form1::UnloadForm() {
    close();
}

bool Form1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        RaiseActivateOnce();
    }
    if (event->type() == QEvent::WindowStateChange) {
        KeepNormalSize();
    }
    return QWidget::event(event);
}

void Form1::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void Form1::contextMenuEvent(QContextMenuEvent* event) {
    ShowContextMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                : KeyboardMenuPosition());
    event->accept();
}

QMenu& Form1::ContextMenu() {
    menu_->Update(installs_, settings::GameFolder(*Path_Text),
                  locate::SearchPlacesFromEnvironment().home);
    menu_->SetMusicOn(musicOn_);
    return menu_->Menu();
}

void Form1::ShowContextMenu(const QPoint& globalPosition) {
    // Not exec(): the stars go on flying while the menu is open.
    ContextMenu().popup(globalPosition);
}

// A menu opened from the keyboard opens at the control that has the focus, not at the pointer.
QPoint Form1::KeyboardMenuPosition() const {
    const QWidget* focus = focusWidget();
    const QWidget& at = focus != nullptr ? *focus : *this;
    return at.mapToGlobal(at.rect().center());
}

void Form1::Load() {
    CreateControls();
    Form_Load();
}

void Form1::CreateControls() {
    form1_layout::Controls controls = form1_layout::Create(*this);
    form1_accessibility::Describe(*this, controls);
    Path_Text = controls.Path_Text;
    Picture2 = controls.Picture2;
    Command1 = controls.Command1;
    Lang_Combo = controls.Lang_Combo;
    Name_Label = controls.Name_Label;
    Label2 = controls.Label2;
    Lang_label = controls.Lang_label;
    Picture1 = controls.Picture1;
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    menu_ = std::make_unique<InstallMenu>(
        *this, InstallMenu::Handlers{[this](const std::string& bin) { SwitchToInstall(bin); },
                                     [this] { ChooseAnotherFolder(); },
                                     [this](bool on) { PlayMusic(on); }});
    // The Menu key comes as a context menu event; Shift+F10 is its other usual key.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { ShowContextMenu(KeyboardMenuPosition()); });
}

void Form1::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void Form1::KeepNormalSize() {
    // The window has a fixed size, but a title bar drawn by the toolkit on Wayland offers a
    // maximise button anyway, and a compositor may ask to maximise: go back to normal size.
    static constexpr Qt::WindowStates kLarger = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (windowState() & kLarger) {
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~kLarger); }, Qt::QueuedConnection);
    }
}

void Form1::RaiseActivateOnce() {
    if (activated_ || !IsLoaded()) {
        return;
    }
    activated_ = true;
    Form_Activate();
}

void Form1::StartTuneWhenDue() {
    if (!tuneDue_ || refreshes_ == 0) {
        return;
    }
    // The player and its libraries load on a thread of their own from the first picture on, so
    // that neither the first picture nor a frame waits for them.
    uF_vb::PreparePlayer();
    if (refreshes_ < kRefreshesBeforeTune || !uF_vb::PlayerPrepared()) {
        return;
    }
    tuneDue_ = false;
    tunePlaying_ = true;
    uF_vb::SetPlayerVolume(40);
    uF_vb::PlayModule(1, 0, 0);
}

settings::LanguageControls Form1::Controls() {
    return {*Path_Text, *Lang_label, *Lang_Combo};
}

void Form1::Form_Initialize() {
    intro::InitStarfield(*this);
}

// What the window starts on, at once: the default game folder, or, while the search still runs,
// the folder the default is when nothing is found; a folder given replaces either. The search's
// answer, with every install for the menu, then comes through the event loop.
settings::GameFolders Form1::StartFolders() {
    settings::StartFolders start = settings::TakeStartFolders();
    if (start.searched) {
        connect(&search_, &QFutureWatcherBase::finished, this, [this] { SearchAnswered(); });
        search_.setFuture(*start.searched);
    }
    if (options_.binFolder) {
        start.known.defaultFolder = *options_.binFolder;
        start.known.source = settings::FolderSource::Given;
    }
    return std::move(start.known);
}

void Form1::SearchAnswered() {
    settings::EndAnsweredSearch();
    if (search_.future().resultCount() == 0) {
        return;
    }
    settings::GameFolders found = search_.result();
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
void Form1::TakeSearchedFolders(settings::GameFolders found) {
    installs_ = std::move(found.installs);
    settings::LanguageControls controls = Controls();
    if (source_ == settings::FolderSource::Given || found.defaultFolder == startFolder_ ||
        settings::GameFolder(*Path_Text) != startFolder_ || !settings::ShowsNotFound(controls)) {
        return;
    }
    settings::SetGameFolder(*Path_Text, found.defaultFolder);
    source_ = found.source;
    if (activated_) {
        settings::Lit_ini(controls);
    } else {
        settings::DescribeSettingsFile(controls);
    }
}

// The question before the first save: only when the search found more than one install and
// the window took the first of them for want of anything better.
bool Form1::InstallChoiceDue() const {
    return !installChosen_ && source_ == settings::FolderSource::FirstFound && installs_.size() > 1;
}

void Form1::Form_Load() {
    setWindowTitle(QStringLiteral("Ostrevane - Language Selector *Multi 5*"));
    settings::GameFolders start = StartFolders();
    settings::SetGameFolder(*Path_Text, start.defaultFolder);
    startFolder_ = settings::GameFolder(*Path_Text);
    source_ = start.source;
    installs_ = std::move(start.installs);
    settings::LanguageControls controls = Controls();
    settings::DescribeSettingsFile(controls);
    musicOn_ =
        options_.playMusic && settings::RememberedMusicOn(locate::SearchPlacesFromEnvironment());
    Lang_Combo->setCurrentText(QStringLiteral("English"));
}

void Form1::Form_Activate() {
    settings::LanguageControls controls = Controls();
    settings::Lit_ini(controls);
    if (musicOn_) {
        // Volume 40, then the tune from resource 1, looping: a few frames later, from the frame
        // loop's wait, so that starting the sound output never holds the first picture back.
        tuneDue_ = true;
        StartTuneWhenDue();
    }
}

void Form1::Form_Unload() {
    endProcess_();
}

void Form1::Command1_Click() {
    // The command decides on the folder it started with; its boxes pump events, and a search
    // answer among them is taken up once it ends.
    prompting_ = true;
    settings::LanguageControls controls = Controls();
    bool save = true;
    if (InstallChoiceDue()) {
        save = settings::AskInstall(controls, prompts_, installs_,
                                    locate::SearchPlacesFromEnvironment().home);
        installChosen_ = save;
    }
    if (save) {
        settings::SaveCommand(controls, prompts_);
    }
    prompting_ = false;
    if (auto found = std::exchange(searchedWhilePrompting_, std::nullopt)) {
        TakeSearchedFolders(std::move(*found));
    }
}

// The install chosen is the game folder from now on, and at the next start.
void Form1::SwitchToInstall(const std::string& binFolder) {
    settings::LanguageControls controls = Controls();
    settings::SetGameFolder(*Path_Text, binFolder);
    settings::Lit_ini(controls);
    settings::RememberGameFolder(locate::SearchPlacesFromEnvironment(), binFolder);
    installChosen_ = true;
}

// The picker as Save opens it; a folder without the settings file, then a cancel, leaves the
// window on the folder it was on.
void Form1::ChooseAnotherFolder() {
    prompting_ = true;
    settings::LanguageControls controls = Controls();
    const std::string before = settings::GameFolder(*Path_Text);
    if (settings::boite_dialogue(controls, prompts_)) {
        settings::RememberGameFolder(locate::SearchPlacesFromEnvironment(),
                                     settings::GameFolder(*Path_Text));
        installChosen_ = true;
    } else if (settings::GameFolder(*Path_Text) != before) {
        settings::SetGameFolder(*Path_Text, before);
        settings::Lit_ini(controls);
    }
    prompting_ = false;
    if (auto found = std::exchange(searchedWhilePrompting_, std::nullopt)) {
        TakeSearchedFolders(std::move(*found));
    }
}

void Form1::PlayMusic(bool on) {
    musicOn_ = on;
    settings::RememberMusicOn(locate::SearchPlacesFromEnvironment(), on);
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
