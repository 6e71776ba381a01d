// Placeholder until the INI engine lands: every read yields the default, every write fails.
#include "platform/ini_profile.h"

#include <algorithm>

namespace platform {

std::uint32_t GetPrivateProfileStringA(std::string_view, std::string_view,
                                       std::string_view defaultValue, std::span<char> buffer,
                                       std::string_view) {
    if (buffer.empty()) {
        return 0;
    }
    const std::size_t count = std::min(defaultValue.size(), buffer.size() - 1);
    std::copy_n(defaultValue.begin(), count, buffer.begin());
    buffer[count] = '\0';
    return static_cast<std::uint32_t>(count);
}

std::int32_t WritePrivateProfileStringA(std::string_view, std::string_view, std::string_view,
                                        std::string_view) {
    return 0;
}

}  // namespace platform
