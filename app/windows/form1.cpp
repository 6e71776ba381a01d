#include "app/windows/form1.h"

#include <windowsx.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "resources/program_icon.h"
#include "settings/game_folder_windows.h"
#include "settings/picker_places_windows.h"
#include "settings/remembered_folder.h"
#include "widgets/windows/event_pump.h"
#include "widgets/windows/user_prompts.h"
#include "widgets/windows/wide_text.h"

namespace {

constexpr const wchar_t* kClassName = L"OstrevaneForm1";

// Posted when the window becomes active, so that Activate is raised from the event pump, after
// the showing that activated the window has returned.
constexpr UINT kActivatedMessage = WM_APP + 1;
// The game search's answer is in: posted from the search's thread, taken up in the pump.
constexpr UINT kSearchAnsweredMessage = WM_APP + 2;

// Closing the window ends the process at once: nothing is saved or shut down in order.
void EndProcessNow() {
    std::fflush(nullptr);
    ::ExitProcess(0);
}

// An error that reaches the top of a handler is reported in an error message, after which the
// process ends: it must not unwind through the system's code that called the window.
[[noreturn]] void ReportAndEnd(const char* what) {
    ::MessageBoxW(nullptr, widgets::WideText(what).c_str(), L"ostrevane-language",
                  MB_OK | MB_ICONERROR);
    std::fflush(nullptr);
    ::ExitProcess(1);
}

// The program's icon at the size the system shows for the given metrics. A shared icon is the
// system's to free.
HICON ProgramIcon(int widthMetric, int heightMetric) {
    return static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                     ::GetSystemMetrics(widthMetric), ::GetSystemMetrics(heightMetric), LR_SHARED));
}

ATOM RegisterFormClass(WNDPROC procedure) {
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof kind;
    kind.lpfnWndProc = procedure;
    kind.hInstance = ::GetModuleHandleW(nullptr);
    // The taskbar's and Alt+Tab's icon, and the title bar's.
    kind.hIcon = ProgramIcon(SM_CXICON, SM_CYICON);
    kind.hIconSm = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
    kind.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    kind.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    kind.lpszClassName = kClassName;
    return ::RegisterClassExW(&kind);
}

bool Pressed(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

// The keys that open the context menu, as the system's window procedure turns them into the
// menu's message: the Menu key once let go, and Shift+F10.
bool IsMenuKey(const MSG& message) {
    return (message.message == WM_KEYUP && message.wParam == VK_APPS) ||
           (message.message == WM_SYSKEYDOWN && message.wParam == VK_F10 && Pressed(VK_SHIFT));
}

}  // namespace

void Form1::CreateAndRun(const StartOptions& options) {
    Form1* form = nullptr;
    // The picker opens in the remembered game folder, else in the first Steam library.
    widgets::WindowsUserPrompts prompts(
        [&form] { return form != nullptr ? form->Handle() : nullptr; },
        [] {
            return settings::PickerPlaces(locate::WindowsPlacesFromSystem(),
                                          settings::ToolSettingsFile());
        });
    auto created = std::make_unique<Form1>(prompts, EndProcessNow, options);
    form = created.get();
    form->Form_Initialize();
}

Form1::Form1(win32::UserPrompts& prompts, EndProcessFunction endProcess, StartOptions options)
    : Form1Handlers(prompts, std::move(options)), endProcess_(std::move(endProcess)) {}

Form1::~Form1() {
    if (window_ != nullptr) {
        ::DestroyWindow(window_);
    }
}

void Form1::CreateControls() {
    static const ATOM registered = RegisterFormClass(&Form1::WindowProc);
    (void)registered;
    fonts_.emplace();
    const SIZE size = form1_layout::WindowSize();
    ::CreateWindowExW(0, kClassName, L"", form1_layout::kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      size.cx, size.cy, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    controls_ = form1_layout::Create(window_, *fonts_);
    Path_Text = controls_.Path_Text.get();
    Picture2 = controls_.Picture2;
    Command1 = controls_.Command1;
    Lang_Combo = controls_.Lang_Combo.get();
    Name_Label = controls_.Name_Label.get();
    Label2 = controls_.Label2.get();
    Lang_label = controls_.Lang_label.get();
    Picture1 = controls_.Picture1.get();
    tabStops_ = {Picture1->Handle(), Picture2, Lang_Combo->Handle(), Command1};
    focus_ = Picture1->Handle();
    menu_ = std::make_unique<InstallMenu>(InstallMenu::Handlers{
        [this](const std::string& bin) { SwitchToInstall(bin); }, [this] { ChooseAnotherFolder(); },
        [this](bool on) { PlayMusic(on); }});
}

settings::LanguageControls Form1::Controls() {
    return {*Path_Text, *Lang_label, *Lang_Combo};
}

void Form1::SetTitle(std::string_view title) {
    ::SetWindowTextW(window_, widgets::WideText(title).c_str());
}

void Form1::ShowWindow() {
    CenterOnScreen();
    ::ShowWindow(window_, SW_SHOWNORMAL);
    ::SetForegroundWindow(window_);
    ::SetFocus(focus_);
    ::UpdateWindow(window_);
}

bool Form1::IsWindowShown() const {
    return window_ != nullptr && ::IsWindowVisible(window_);
}

void Form1::CenterOnScreen() {
    RECT area{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT outer{};
    ::GetWindowRect(window_, &outer);
    const LONG width = outer.right - outer.left;
    const LONG height = outer.bottom - outer.top;
    ::SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
                   area.top + (area.bottom - area.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1::PumpWindowEvents() {
    widgets::PumpEvents([this](const MSG& message) { return TakeKey(message); });
}

void Form1::WaitForWindowEvents(std::chrono::nanoseconds maxWait) {
    widgets::WaitForEvents(maxWait, [this](const MSG& message) { return TakeKey(message); });
}

win32::DeviceContext& Form1::Picture1HDC() {
    return Picture1->hDC();
}

intro::PictureSize Form1::Picture1ScaleSize() const {
    const SIZE size = Picture1->ScaleSize();
    return {size.cx, size.cy};
}

intro::PictureSize Form1::Picture1OuterSize() const {
    const SIZE size = Picture1->OuterSize();
    return {size.cx, size.cy};
}

void Form1::ShowPicture1() {
    Picture1->Refresh();
}

void Form1::UnloadForm() {
    ::SendMessageW(window_, WM_CLOSE, 0, 0);
}

const InstallMenu& Form1::ContextMenu() {
    menu_->Update(Installs(), Path_Text->Text(), HomeFolder(), MusicOn());
    return *menu_;
}

void Form1::ShowContextMenu(POINT at) {
    ContextMenu();
    menu_->Open(window_, at);
}

// A menu opened from the keyboard opens at the control that has the focus, not at the pointer.
POINT Form1::KeyboardMenuPosition() const {
    HWND focus = ::GetFocus();
    HWND at = focus != nullptr && ::IsChild(window_, focus) ? focus : window_;
    RECT rect{};
    ::GetWindowRect(at, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The search's answer, with every install for the menu, comes as a message the search's thread
// posts to the window when it was still to come at Load.
settings::GameFolders Form1::TakeStartFolders() {
    const HWND window = window_;
    settings::StartFolders start = settings::TakeStartFolders(
        [window] { ::PostMessageW(window, kSearchAnsweredMessage, 0, 0); });
    return std::move(start.known);
}

std::filesystem::path Form1::HomeFolder() const {
    const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
    return profile != nullptr ? std::filesystem::path(profile) : std::filesystem::path();
}

bool Form1::TakeKey(const MSG& message) {
    if (window_ == nullptr || (message.hwnd != window_ && !::IsChild(window_, message.hwnd))) {
        return false;
    }
    if (IsMenuKey(message)) {
        ::SendMessageW(window_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(message.hwnd),
                       MAKELPARAM(-1, -1));
        return true;
    }
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    if (message.wParam == VK_TAB && !Pressed(VK_CONTROL) && !Pressed(VK_MENU)) {
        // An open list takes its keys itself.
        if (::SendMessageW(Lang_Combo->Handle(), CB_GETDROPPEDSTATE, 0, 0)) {
            return false;
        }
        MoveFocus(Pressed(VK_SHIFT));
        return true;
    }
    // As the dialog manager does it: the button's click comes to the window straight away,
    // without a mouse press and its capture.
    if (message.wParam == VK_RETURN && message.hwnd == Command1) {
        ::SendMessageW(window_, WM_COMMAND,
                       MAKEWPARAM(::GetDlgCtrlID(Command1), static_cast<WORD>(BN_CLICKED)),
                       reinterpret_cast<LPARAM>(Command1));
        return true;
    }
    return false;
}

// The next tab stop after the one with the focus (before it, backwards), round the ends,
// passing over those hidden or disabled.
void Form1::MoveFocus(bool backwards) {
    HWND focus = ::GetFocus();
    std::size_t at = 0;
    for (std::size_t i = 0; i < tabStops_.size(); ++i) {
        if (tabStops_[i] == focus || ::IsChild(tabStops_[i], focus)) {
            at = i;
        }
    }
    const std::size_t count = tabStops_.size();
    for (std::size_t step = 1; step <= count; ++step) {
        HWND next = tabStops_[(backwards ? at + count - step : at + step) % count];
        if (::IsWindowVisible(next) && ::IsWindowEnabled(next)) {
            ::SetFocus(next);
            return;
        }
    }
}

// Like a dialog, the window gives the focus back to the control that had it when it becomes
// active again, and Activate is raised the first time.
void Form1::Activated(bool active) {
    if (!active) {
        HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(window_, focus)) {
            focus_ = focus;
        }
        return;
    }
    ::SetFocus(focus_);
    ::PostMessageW(window_, kActivatedMessage, 0, 0);
}

LRESULT CALLBACK Form1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form1*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return form->Handle(message, wParam, lParam);
    } catch (const std::exception& error) {
        ReportAndEnd(error.what());
    } catch (...) {
        ReportAndEnd("An unknown error ended the program.");
    }
}

LRESULT Form1::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            Activated(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case kActivatedMessage:
            RaiseActivateOnce();
            return 0;
        case kSearchAnsweredMessage:
            if (std::optional<settings::GameFolders> found = settings::TakeSearchedFolders()) {
                SearchAnswered(std::move(*found));
            }
            return 0;
        case WM_SETFOCUS:
            if (focus_ != nullptr) {
                ::SetFocus(focus_);
            }
            return 0;
        case WM_GETFONT:
            return fonts_ ? reinterpret_cast<LRESULT>(fonts_->window.Get()) : 0;
        case WM_CONTEXTMENU:
            // A right click on the window or any control gives the point clicked; a key gives
            // none.
            if (GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1) {
                ShowContextMenu(KeyboardMenuPosition());
            } else {
                ShowContextMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            }
            return 0;
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lParam) == Command1 && HIWORD(wParam) == BN_CLICKED) {
                Command1_Click();
            }
            return 0;
        case WM_CLOSE:
            // Closing is never refused. Where the process goes on (tests), the window hides.
            Form_Unload();
            ::ShowWindow(window_, SW_HIDE);
            return 0;
        case WM_SYSCOMMAND:
            // The window keeps its size: no maximising, minimising or sizing by any way in.
            switch (wParam & 0xFFF0) {
                case SC_MAXIMIZE:
                case SC_MINIMIZE:
                case SC_SIZE:
                    return 0;
                default:
                    return ::DefWindowProcW(window_, message, wParam, lParam);
            }
        default:
            return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}
