#include "settings/game_folder.h"

#include <cstdlib>

namespace settings {

std::string DefaultGameFolder() {
    const char* programFiles = std::getenv("ProgramFiles");
    return std::string(programFiles != nullptr ? programFiles : "") + "/" + kGameFolderName +
           "/bin";
}

std::string FolderPrompt() {
    return std::string("Select the game folder (") + kGameFolderName +
           ") in the list below, then click OK.";
}

}  // namespace settings
