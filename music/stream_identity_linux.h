#pragma once

namespace music {

// The names sound servers show for the program's stream, instead of "SDL Application". SDL
// takes the application's and the stream's as settings (see AudioSystem::Start).
inline constexpr const char* kApplicationName = "Ostrevane Language Selector";
inline constexpr const char* kIconName = "org.ostrevane.LanguageSelector";
inline constexpr const char* kStreamName = "ostrevane-language";

// Gives the sound servers' client libraries the icon name, which SDL has no setting for,
// through the environment they read when the output is opened. An icon the user has set in the
// environment stays. Adds environment variables: call it while the process has one thread, as
// another thread reading the environment meanwhile may read freed memory.
void NameTheStreamIcon();

}  // namespace music
