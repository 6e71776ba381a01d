#include "widgets/windows/user_prompts.h"

#include <shlobj.h>

#include <utility>

#include "widgets/windows/com_scope.h"
#include "widgets/windows/list_choice_dialog.h"
#include "widgets/windows/wide_text.h"

namespace widgets {
namespace {

// The styles the program asks for are the system's own values.
static_assert(win32::kStyleExclamation == MB_ICONEXCLAMATION);
static_assert(win32::kStyleInformation == MB_ICONINFORMATION);

// The longest path the shell gives a folder's.
constexpr DWORD kLongestPath = 32768;

// Once the folder dialog is up, selects the start folder in it (a path, or an empty text). The
// path is parsed once before: Wine's dialog takes a folder for another when the folder's access
// time has changed since the dialog parsed the path, as the first look at a folder since it
// changed makes it do.
int CALLBACK SelectStartFolder(HWND dialog, UINT message, LPARAM /*value*/, LPARAM start) {
    const auto* path = reinterpret_cast<const wchar_t*>(start);
    if (message != BFFM_INITIALIZED || *path == L'\0') {
        return 0;
    }
    PIDLIST_ABSOLUTE parsed = nullptr;
    if (SUCCEEDED(::SHParseDisplayName(path, nullptr, &parsed, 0, nullptr))) {
        ::CoTaskMemFree(parsed);
    }
    ::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, start);
    return 0;
}

}  // namespace

WindowsUserPrompts::WindowsUserPrompts(std::function<HWND()> owner,
                                       std::function<win32::FolderPickerPlaces()> places)
    : owner_(std::move(owner)), places_(std::move(places)) {}

void WindowsUserPrompts::MsgBox(const std::string& text, const std::string& title, int style) {
    const UINT icon = static_cast<UINT>(style) & MB_ICONMASK;
    ::MessageBoxW(owner_(), WideText(text).c_str(), WideText(title).c_str(), MB_OK | icon);
}

std::optional<std::string> WindowsUserPrompts::BrowseForFolder(const std::string& prompt) {
    // The shell's dialog is made anew each time, in a COM apartment on this thread.
    const ComScope com;
    const std::wstring title = WideText(prompt);
    const std::wstring start = WideText(places_ ? places_().startFolder : std::string());
    BROWSEINFOW browse{};
    browse.hwndOwner = nullptr;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    browse.lpfn = SelectStartFolder;
    browse.lParam = reinterpret_cast<LPARAM>(start.c_str());
    PIDLIST_ABSOLUTE folder = ::SHBrowseForFolderW(&browse);
    if (folder == nullptr) {
        return std::nullopt;
    }
    std::wstring path(kLongestPath, L'\0');
    const bool named = ::SHGetPathFromIDListEx(folder, path.data(), kLongestPath, GPFIDL_DEFAULT);
    ::CoTaskMemFree(folder);
    if (!named) {
        return std::nullopt;
    }
    path.resize(path.find(L'\0'));
    return Utf8Text(path);
}

std::optional<std::size_t> WindowsUserPrompts::ChooseFromList(
    const std::string& title, const std::string& prompt, const std::vector<std::string>& choices) {
    return ChooseInListDialog(owner_(), title, prompt, choices);
}

}  // namespace widgets
