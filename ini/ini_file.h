#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The file side of the settings file: finding it the way Windows would (names without regard to
// case), reading it, and replacing it so that it is never left half written.
namespace platform::ini {

// The path as spelled when it exists; otherwise each missing component matched without regard to
// ASCII case against the entries of its folder (an exact match always wins, then the first in
// byte order). A missing last component keeps its spelling; a missing folder gives nothing.
std::optional<std::filesystem::path> ResolveIgnoringCase(const std::filesystem::path& path);

// The whole content of the file at path (resolved as above), or nothing when it cannot be read.
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& path);

// Replaces the file at path (resolved as above, through symbolic links) with edit(old content),
// old content being empty for a file that does not exist yet. The new bytes go to a temporary
// file in the same folder, are flushed to disk and renamed over the old file, which keeps its
// permission bits. Returns false, with the file as it was and no temporary file left, when the
// folder is missing, the file is read-only (no write permission bit, also for root), not a
// regular file, or anything fails on the way. New content equal to the old leaves it untouched.
bool RewriteSettingsFile(const std::filesystem::path& path,
                         const std::function<std::string(std::string_view)>& edit);

}  // namespace platform::ini
