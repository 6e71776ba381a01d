/*
 * Asks the user to pick one of several texts in a modal dialog built in memory, without a
 * resource. ChooseInListDialog puts the texts in a Question on its own stack and passes its
 * address to the dialog, where DialogProc stores it in the window and LayOut creates and sizes the
 * controls. OK or a double click goes through Take, which writes the index back into that same
 * Question. The call returns only once the dialog has ended, so the Question outlives every use of
 * it.
 */
#include "widgets/windows/list_choice_dialog.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "widgets/windows/wide_text.h"

namespace widgets {
namespace {

constexpr int kListId = 100;
constexpr int kMargin = 11;
constexpr int kGap = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kMinListWidth = 300;
constexpr int kMostVisibleChoices = 10;

struct Question {
    std::wstring title;
    std::wstring prompt;
    std::vector<std::wstring> choices;
    // Stays empty on cancel, when the dialog can't be opened and on OK with nothing selected; the
    // caller sees no difference between these.
    std::optional<std::size_t> chosen;
};

// A dialog template with no controls, the system's dialog font and a caption; its controls are
// made when it opens, laid out for the texts they show. Words: style, extended style, number
// of controls, x, y, cx, cy, menu, class, title, point size, then the font's name.
std::vector<WORD> EmptyDialogTemplate() {
    // DS_SETFONT announces the point size and font name after the title. The dialog then answers
    // WM_GETFONT with that font, on which all the measuring below relies.
    constexpr DWORD style =
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    // The style goes low word first. The ten zeros are two words of extended style, the number of
    // controls, four for position and size, and an empty menu, class and title.
    std::vector<WORD> words = {LOWORD(style), HIWORD(style), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8};
    constexpr std::wstring_view font = L"MS Shell Dlg";
    words.insert(words.end(), font.begin(), font.end());
    // The view leaves out the literal's terminator, but the template needs one to end the name.
    words.push_back(0);
    return words;
}

// The system gives the dialog's font only to controls listed in the template, so it is passed on
// here; without it the texts would be drawn in another font than the one they are measured in.
HWND AddControl(HWND dialog, const wchar_t* kind, const std::wstring& text, DWORD style, int id,
                const RECT& rect) {
    // The string_view makes this a comparison of characters; two plain pointers would be compared
    // by address.
    HWND control = ::CreateWindowExW(kind == std::wstring_view(L"LISTBOX") ? WS_EX_CLIENTEDGE : 0,
                                     kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, rect.left,
                                     rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                     dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                     ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control, WM_SETFONT, ::SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
    return control;
}

// The widest of the choices in the dialog's font.
int WidestChoice(HWND dialog, const std::vector<std::wstring>& choices) {
    HDC dc = ::GetDC(dialog);
    // A fresh context has the system font selected, which would give wrong widths. The previous
    // font goes back before the context is released.
    HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::wstring& choice : choices) {
        SIZE size{};
        ::GetTextExtentPoint32W(dc, choice.c_str(), static_cast<int>(choice.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    ::SelectObject(dc, previous);
    ::ReleaseDC(dialog, dc);
    return widest;
}

// The height the prompt takes, wrapped at width, in the dialog's font.
int PromptHeight(HWND dialog, const std::wstring& prompt, int width) {
    HDC dc = ::GetDC(dialog);
    HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0)));
    // DT_CALCRECT draws nothing and moves the bottom down to fit the wrapped lines. DT_NOPREFIX
    // matches the label's SS_NOPREFIX, so an ampersand is measured as it is shown.
    RECT area{0, 0, width, 0};
    ::DrawTextW(dc, prompt.c_str(), static_cast<int>(prompt.size()), &area,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(dc, previous);
    ::ReleaseDC(dialog, dc);
    return area.bottom;
}

void LayOut(HWND dialog, const Question& question) {
    // Room beyond the text: a scroll bar, whether or not one is needed, the sunken edge on both
    // sides and a little to spare.
    const int widest = WidestChoice(dialog, question.choices) + ::GetSystemMetrics(SM_CXVSCROLL) +
                       2 * ::GetSystemMetrics(SM_CXEDGE) + 8;
    // On a screen 1920 pixels wide the upper bound is 1920 * 4 / 5 - 22 = 1514: a widest of 120
    // becomes 300, and one of 2000 becomes 1514.
    const int width =
        std::clamp(widest, kMinListWidth, ::GetSystemMetrics(SM_CXSCREEN) * 4 / 5 - 2 * kMargin);
    int top = kMargin;
    const int promptHeight = PromptHeight(dialog, question.prompt, width);
    AddControl(dialog, L"STATIC", question.prompt, SS_LEFT | SS_NOPREFIX, -1,
               {kMargin, top, kMargin + width, top + promptHeight});
    top += promptHeight + kGap;

    // Made with no height, because the height of a row is known only once the list has its font.
    HWND list = AddControl(dialog, L"LISTBOX", L"",
                           WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, kListId,
                           {kMargin, top, kMargin + width, top});
    // The list has no LBS_SORT style, so its rows keep the order of choices and a row's index is
    // also the choice's index.
    for (const std::wstring& choice : question.choices) {
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.c_str()));
    }
    // An empty list still shows one row, and more than ten choices scroll. Three rows of 13 pixels
    // with 2-pixel edges give 3 * 13 + 4 = 43.
    const int visible =
        std::clamp(static_cast<int>(question.choices.size()), 1, kMostVisibleChoices);
    const int listHeight =
        visible * static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0)) +
        2 * ::GetSystemMetrics(SM_CYEDGE);
    ::SetWindowPos(list, nullptr, 0, 0, width, listHeight, SWP_NOMOVE | SWP_NOZORDER);
    ::SendMessageW(list, LB_SETCURSEL, 0, 0);
    top += listHeight + kGap;

    // The buttons are placed from the right edge: with a width of 300, right is 311, Cancel spans
    // 236 to 311 and OK 154 to 229.
    const int right = kMargin + width;
    AddControl(
        dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK,
        {right - 2 * kButtonWidth - kGap, top, right - kButtonWidth - kGap, top + kButtonHeight});
    AddControl(dialog, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL,
               {right - kButtonWidth, top, right, top + kButtonHeight});
    top += kButtonHeight + kMargin;

    // The dialog takes the size of its controls, centred on the screen again.
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_STYLE));
    const auto extended = static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_EXSTYLE));
    RECT outer{0, 0, right + kMargin, top};
    ::AdjustWindowRectEx(&outer, style, FALSE, extended);
    // AdjustWindowRectEx moves left and top below zero to make room for the frame and caption, so
    // the size is the difference of the edges.
    const int outerWidth = outer.right - outer.left;
    const int outerHeight = outer.bottom - outer.top;
    ::SetWindowPos(dialog, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2,
                   (::GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2, outerWidth, outerHeight,
                   SWP_NOZORDER);
    ::SetFocus(list);
}

void Take(HWND dialog, Question& question) {
    const LRESULT selected = ::SendDlgItemMessageW(dialog, kListId, LB_GETCURSEL, 0, 0);
    // LB_ERR means that no row is selected, as in an empty list; the dialog still closes, with
    // chosen left empty.
    if (selected != LB_ERR) {
        question.chosen = static_cast<std::size_t>(selected);
    }
    ::EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* question = reinterpret_cast<Question*>(lParam);
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        ::SetWindowTextW(dialog, question->title.c_str());
        LayOut(dialog, *question);
        return FALSE;  // the focus is set on the list
    }
    auto* question = reinterpret_cast<Question*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    // Some messages, such as WM_SETFONT, come before WM_INITDIALOG, while the stored pointer is
    // still null.
    if (message != WM_COMMAND || question == nullptr) {
        return FALSE;
    }
    const int id = LOWORD(wParam);
    // Return arrives as IDOK from the default button. The list's other notifications, such as a
    // changed selection, fall through.
    if (id == IDOK || (id == kListId && HIWORD(wParam) == LBN_DBLCLK)) {
        Take(dialog, *question);
        return TRUE;
    }
    // The dialog manager sends IDCANCEL for Escape and for the caption's close button as well as
    // for the Cancel button.
    if (id == IDCANCEL) {
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

std::optional<std::size_t> ChooseInListDialog(HWND owner, const std::string& title,
                                              const std::string& prompt,
                                              const std::vector<std::string>& choices) {
    Question question{WideText(title), WideText(prompt), {}, std::nullopt};
    for (const std::string& choice : choices) {
        question.choices.push_back(WideText(choice));
    }
    const std::vector<WORD> dialogTemplate = EmptyDialogTemplate();
    ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr),
                              reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()), owner,
                              DialogProc, reinterpret_cast<LPARAM>(&question));
    return question.chosen;
}

}  // namespace widgets
