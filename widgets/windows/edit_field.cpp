#include "widgets/windows/edit_field.h"

#include "widgets/windows/wide_text.h"

namespace widgets {

EditField::EditField(HWND parent, const RECT& rect, DWORD style)
    : edit_(::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_LEFT | ES_AUTOHSCROLL | style,
                              rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                              parent, nullptr, ::GetModuleHandleW(nullptr), nullptr)) {
    // A path may be longer than the control's usual limit of 30 000 characters.
    ::SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
}

std::string EditField::Text() const {
    return Utf8Text(WideWindowText(edit_));
}

void EditField::SetText(std::string_view text) {
    ::SetWindowTextW(edit_, WideText(text).c_str());
}

}  // namespace widgets
