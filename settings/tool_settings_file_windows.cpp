#include <cstdlib>

#include "settings/remembered_folder.h"

namespace settings {

// On Windows the tool keeps its settings under the user's roaming application data:
// %APPDATA%\Ostrevane\ostrevane-language.conf; nothing without that folder.
std::filesystem::path ToolSettingsFile() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || *appData == L'\0') {
        return {};
    }
    return std::filesystem::path(appData) / L"Ostrevane" / L"ostrevane-language.conf";
}

}  // namespace settings
