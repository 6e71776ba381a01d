#pragma once

namespace music {

// The names sound servers show for the program's stream, instead of "SDL Application".
inline constexpr const char* kApplicationName = "Ostrevane Language Selector";
inline constexpr const char* kIconName = "org.ostrevane.LanguageSelector";
inline constexpr const char* kStreamName = "ostrevane-language";

// Gives SDL the application and stream names for the outputs it opens from now on, and the
// sound libraries the icon name, which SDL has no setting for. Names the user has set in the
// environment stay. Sets environment variables: call it before threads that read the
// environment are started, or while none does.
void NameTheStream();

}  // namespace music
