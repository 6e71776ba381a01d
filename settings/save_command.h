#pragma once

#include "settings/language_controls.h"
#include "win32/user_prompts.h"

namespace settings {

inline constexpr const char* kNotFoundText = "File not found!";
inline constexpr const char* kNotFoundTitle = "Error!!!";
inline constexpr const char* kSuccessText = "Sucess!";
inline constexpr const char* kSuccessTitle = "Sucess!!!";
inline constexpr const char* kSaveFailedText = "Could not save the language: ";  // + the reason
inline constexpr const char* kSaveFailedTitle = "Error!!!";

// The folder picker's prompt, naming the game folder.
std::string FolderPrompt();

// Asks for the game folder until one whose settings file holds the key is chosen, or the user
// cancels; whether one was chosen.
bool boite_dialogue(LanguageControls& controls, win32::UserPrompts& prompts);

// The Save command: writes the chosen language, asking for the game folder first when the
// settings file or its key is not found.
void SaveCommand(LanguageControls& controls, win32::UserPrompts& prompts);

}  // namespace settings
