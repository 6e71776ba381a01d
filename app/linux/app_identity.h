#pragma once

#include <QIcon>

// How the desktop knows the program: one reverse-DNS id names its desktop entry, its metainfo
// and its icon, and on Wayland it is the window's app id.
namespace app_identity {

inline constexpr char kApplicationId[] = "org.ostrevane.LanguageSelector";

// The program's icon in every size it is drawn in, compiled into the executable; a size is
// decoded when it is asked for, and not kept.
QIcon ApplicationIcon();

}  // namespace app_identity
