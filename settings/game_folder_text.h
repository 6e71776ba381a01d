#pragma once

#include <string>
#include <string_view>

class QLineEdit;

// The game folder text of Path_Text, as the bytes of the bin folder's path: every reader and
// writer of the game folder goes through these two. A folder's name need not be UTF-8, which a
// QString cannot hold, so the bytes are kept on the field beside the text it shows.
namespace settings {

// Sets the field's game folder: keeps the bytes and shows the text they decode to.
void SetGameFolder(QLineEdit& pathText, std::string_view binFolder);

// The field's game folder: the bytes last set by SetGameFolder while the field still shows
// their text; a text that was set on the field otherwise, as the file name it spells.
std::string GameFolder(const QLineEdit& pathText);

}  // namespace settings
