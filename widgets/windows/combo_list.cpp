#include "widgets/windows/combo_list.h"

#include "widgets/windows/wide_text.h"

namespace widgets {

ComboList::ComboList(HWND parent, const RECT& rect, int visibleItems, HFONT font)
    : combo_(::CreateWindowExW(0, L"COMBOBOX", L"",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST,
                               rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                               parent, nullptr, ::GetModuleHandleW(nullptr), nullptr)) {
    ::SendMessageW(combo_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The list below holds visibleItems items with its border: the height asked for when the
    // control is sized is the field's and the open list's together.
    const int fieldHeight = rect.bottom - rect.top;
    const auto itemHeight = static_cast<int>(::SendMessageW(combo_, CB_GETITEMHEIGHT, 0, 0));
    ::SetWindowPos(combo_, nullptr, 0, 0, rect.right - rect.left,
                   fieldHeight + visibleItems * itemHeight + 2,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitField(fieldHeight);
}

// The control makes its selection field as high as the text in it, which the font sets, with
// its border. The text's height is set until the field is as high as asked: what the control
// reports of it need not be what it was set to.
void ComboList::FitField(int height) {
    const auto fieldHeight = [this] {
        RECT field{};
        ::GetWindowRect(combo_, &field);
        return static_cast<int>(field.bottom - field.top);
    };
    auto textHeight =
        static_cast<int>(::SendMessageW(combo_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    for (int tries = 0; tries < 3 && fieldHeight() != height; ++tries) {
        textHeight += height - fieldHeight();
        ::SendMessageW(combo_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), textHeight);
    }
}

void ComboList::AddItem(std::string_view item) {
    ::SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(item).c_str()));
}

std::wstring ComboList::ItemText(LRESULT index) const {
    const LRESULT length = ::SendMessageW(combo_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = ::SendMessageW(combo_, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                          reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
    return text;
}

std::string ComboList::Text() const {
    const LRESULT selected = ::SendMessageW(combo_, CB_GETCURSEL, 0, 0);
    return selected == CB_ERR ? std::string() : Utf8Text(ItemText(selected));
}

// CB_FINDSTRINGEXACT would match without regard to case.
void ComboList::SetText(std::string_view text) {
    const std::wstring wanted = WideText(text);
    const LRESULT count = ::SendMessageW(combo_, CB_GETCOUNT, 0, 0);
    LRESULT found = -1;
    for (LRESULT i = 0; i < count && found < 0; ++i) {
        if (ItemText(i) == wanted) {
            found = i;
        }
    }
    ::SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

}  // namespace widgets
