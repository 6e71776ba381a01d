#include "app/form1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "app/app_identity.h"
#include "app/form1_accessibility.h"
#include "app/form1_layout.h"
#include "intro/starfield.h"
#include "music/uF_vb.h"
#include "settings/game_folder.h"
#include "settings/game_folder_text.h"
#include "settings/lit_ini.h"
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
    // first picture back; the window manager takes the icon as well a moment after.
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
    uF_vb::SetPlayerVolume(40);
    uF_vb::PlayModule(1, 0, 0);
}

settings::LanguageControls Form1::Controls() {
    return {*Path_Text, *Lang_label, *Lang_Combo};
}

void Form1::Form_Initialize() {
    intro::InitStarfield(*this);
}

// The game folder to start on, at once: the one given, else the default game folder, or, while
// the search still runs, the folder the default is when nothing is found. The search's answer
// then comes through the event loop.
std::string Form1::StartFolder() {
    if (options_.binFolder) {
        return *options_.binFolder;
    }
    settings::StartFolder start = settings::TakeStartFolder();
    if (start.searched) {
        connect(&search_, &QFutureWatcherBase::finished, this, [this] { SearchAnswered(); });
        search_.setFuture(*start.searched);
    }
    return start.binFolder;
}

void Form1::SearchAnswered() {
    if (search_.future().resultCount() == 0) {
        return;
    }
    std::string found = search_.result();
    if (saving_) {
        searchedWhileSaving_ = std::move(found);
    } else {
        TakeSearchedFolder(found);
    }
}

// The folder the search found becomes the start folder, as if Load had had it: unless the user
// has chosen meanwhile, by picking a folder (the text changed) or saving (the status line shows
// a language). Once the window is activated the status line is read again.
void Form1::TakeSearchedFolder(const std::string& binFolder) {
    settings::LanguageControls controls = Controls();
    if (binFolder == startFolder_ || settings::GameFolder(*Path_Text) != startFolder_ ||
        !settings::ShowsNotFound(controls)) {
        return;
    }
    settings::SetGameFolder(*Path_Text, binFolder);
    if (activated_) {
        settings::Lit_ini(controls);
    }
}

void Form1::Form_Load() {
    setWindowTitle(QStringLiteral("Ostrevane - Language Selector *Multi 5*"));
    settings::SetGameFolder(*Path_Text, StartFolder());
    startFolder_ = settings::GameFolder(*Path_Text);
    Lang_Combo->setCurrentText(QStringLiteral("English"));
}

void Form1::Form_Activate() {
    settings::LanguageControls controls = Controls();
    settings::Lit_ini(controls);
    if (options_.playMusic) {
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
    saving_ = true;
    settings::LanguageControls controls = Controls();
    settings::SaveCommand(controls, prompts_);
    saving_ = false;
    if (std::optional<std::string> found = std::exchange(searchedWhileSaving_, std::nullopt)) {
        TakeSearchedFolder(*found);
    }
}
