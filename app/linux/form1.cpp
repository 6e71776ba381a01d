#include "app/linux/form1.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <cstdio>
#include <cstdlib>

#include "app/linux/app_identity.h"
#include "app/linux/form1_accessibility.h"
#include "app/linux/form1_layout.h"
#include "app/linux/install_menu.h"
#include "locate/game_search_linux.h"
#include "settings/game_folder_linux.h"
#include "widgets/linux/auto_size_label.h"
#include "widgets/linux/drop_down_list.h"
#include "widgets/linux/event_pump.h"
#include "widgets/linux/path_field.h"
#include "widgets/linux/picture_box.h"

namespace {

// Closing the window ends the process at once: nothing is saved or shut down in order.
void EndProcessNow() {
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

void Form1::CreateAndRun(win32::UserPrompts& prompts, const StartOptions& options) {
    auto form = std::make_unique<Form1>(prompts, EndProcessNow, options);
    form->Form_Initialize();
}

Form1::Form1(win32::UserPrompts& prompts, EndProcessFunction endProcess, StartOptions options)
    : QWidget(nullptr, form1_layout::kWindowFlags),
      Form1Handlers(prompts, std::move(options)),
      endProcess_(std::move(endProcess)) {}

Form1::~Form1() = default;

void Form1::ShowWindow() {
    CenterOnScreen();
    show();
    // Without a window manager a shown window is not made active unless asked.
    activateWindow();
    raise();
}

void Form1::PumpWindowEvents() {
    widgets::PumpEvents();
}

void Form1::WaitForWindowEvents(std::chrono::nanoseconds maxWait) {
    widgets::WaitForEvents(maxWait);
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

void Form1::ShowPicture1() {
    Picture1->Refresh();
    // Refreshes() counts the refreshes before this one.
    const int refresh = Refreshes() + 1;
    // Decoding the icon in all its sizes and handing them to the window system would hold the
    // first picture back; the window manager takes the icon as well a moment after (the figure
    // is in app/linux/process_tuning.h).
    if (refresh == 1) {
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
    menu_->Update(Installs(), Path_Text->Text(), HomeFolder());
    menu_->SetMusicOn(MusicOn());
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

settings::LanguageControls Form1::Controls() {
    return {*Path_Text, *Lang_label, *Lang_Combo};
}

void Form1::SetTitle(std::string_view title) {
    setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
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

// The search's answer, with every install for the menu, comes through the event loop when it
// was still to come at Load.
settings::GameFolders Form1::TakeStartFolders() {
    settings::StartFolders start = settings::TakeStartFolders();
    if (start.searched) {
        connect(&search_, &QFutureWatcherBase::finished, this, [this] {
            settings::EndAnsweredSearch();
            if (search_.future().resultCount() != 0) {
                SearchAnswered(search_.result());
            }
        });
        search_.setFuture(*start.searched);
    }
    return std::move(start.known);
}

std::filesystem::path Form1::HomeFolder() const {
    return locate::SearchPlacesFromEnvironment().home;
}
