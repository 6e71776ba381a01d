#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace widgets {

// A modal dialog, owned by owner, titled title: the prompt over a list box of the choices, the
// first one selected, and OK and Cancel. Return or a double click takes the selected choice;
// Escape or closing the dialog cancels. The index of the choice taken, or nothing.
std::optional<std::size_t> ChooseInListDialog(HWND owner, const std::string& title,
                                              const std::string& prompt,
                                              const std::vector<std::string>& choices);

}  // namespace widgets
