#pragma once

#include <filesystem>
#include <optional>

#include "music/player_module_api_linux.h"

// Loads the player module once per process, on a thread of its own once asked to start.
namespace music::player_loader {

// Where the module is looked for: in the helpers' folder seen from the running program's folder
// (libexec/ostrevane-language beside bin/, in the build tree as once installed). Set before the
// first load; tests point it at the module they built.
void UseModuleAt(const std::filesystem::path& file);

// Starts loading the module off the calling thread, if not started yet.
void StartLoading();

// True once a load started by StartLoading has ended, well or not; never waits.
bool Loaded();

// Loads the module in file now: nullptr, with the reason on stderr, when it is missing, does not
// load, or is not a player module of this version.
const OvPlayerModule* LoadModule(const std::filesystem::path& file);

// The module, once loaded (waiting for a load under way, or loading it now if none was
// started); nullptr when it is missing, does not load, or is of another version.
const OvPlayerModule* Module();

}  // namespace music::player_loader
