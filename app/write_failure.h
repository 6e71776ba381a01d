#pragma once

#include <filesystem>
#include <string>

namespace write_failure {

// Why a write of the settings file at path that failed may have failed, told from the state of
// the file and its folder after the fact: one short clause for a person to act on.
std::string ReasonFor(const std::filesystem::path& settingsFile);

}  // namespace write_failure
