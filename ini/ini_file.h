#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "ini/write_failure.h"

// The file side of the settings file: finding it the way Windows would (names without regard to
// case), reading it, and changing it so that it is never left half written and stays the same
// file to everyone who uses it.
namespace ini {

// Settings files are a few hundred bytes; anything past this is not one and is neither read nor
// written, so that a huge file cannot freeze the window or exhaust memory.
inline constexpr std::size_t kMaxSettingsFileSize = 16 * 1024 * 1024;

// The path as spelled when it exists; otherwise each missing component matched without regard to
// ASCII case against the entries of its folder (an exact match always wins, then the first in
// byte order). A missing last component keeps its spelling; a missing folder gives nothing.
std::optional<std::filesystem::path> ResolveIgnoringCase(const std::filesystem::path& path);

// The whole content of the file at path (resolved as above), or nothing when it cannot be read,
// is not a regular file (it is opened without blocking, so a pipe does not hang the reader) or
// is larger than maxSize.
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& path,
                                            std::size_t maxSize = kMaxSettingsFileSize);

// Called after each step of a save through a temporary copy ("created", "written",
// "identity kept", "synced") with the temporary file's path, and before a write in place
// ("in place") with the file's; then, with the file's path, once the save has made sure the file
// is as it read it, just before the new bytes land ("checked"), and once they have landed,
// before they are read back ("landed"). So a test can look at them, or change the file as another
// program would, between steps. Production saves pass none.
using SaveStepObserver =
    std::function<void(std::string_view step, const std::filesystem::path& temporary)>;

// What an edit makes of a file's content (nothing when there is no file yet): the new content,
// or why the file is to stay as it is.
using EditResult = std::variant<std::string, WriteFailure>;
using Edit = std::function<EditResult(std::optional<std::string_view> content)>;

// Changes the file at path (resolved as above) to what edit makes of its content. Nothing when
// written; otherwise why not, with the file as it was and no temporary file of this save left
// behind.
//
// The file is opened through its symbolic links, as any program opens it, so the kernel's rules
// on following links apply (a link of another user's in a sticky folder is not followed); the
// links themselves stay links. A pipe or device is refused without being opened.
//
// How the new bytes reach the disk, the rule of careful editors:
// - Normally through a copy: a temporary file beside it under a name no one can guess (mode
//   0600 while it fills), given the old file's owner and group, then its mode with
//   setuid/setgid/sticky bits (after the owner, since a change of owner clears them), then every
//   extended attribute (POSIX ACLs included), flushed to disk, renamed over the old file, and
//   the folder flushed. A crash at any moment leaves the old file or the new one, whole.
// - In place when the copy would not be the same file to its users: the file has more than one
//   hard link (a rename would split them), or its owner, group, mode or an extended attribute
//   cannot be given to the copy (a group member saving another user's file), or the folder
//   refuses a new file, or there is no room for a second copy, or the temporary file's name would
//   be too long. Then the whole new text is written from the file's first byte in one write,
//   followed by blanks over the old bytes it no longer covers, cut to its new length and
//   flushed; room for growth is reserved first, and a write that fails half-way puts the old
//   bytes back. A crash at any moment leaves the old text, or the new one (perhaps with blanks
//   at its end, which read as nothing).
//
// On Windows the file system itself finds names without regard to case and keeps what makes
// the file what it is: the new bytes go into a temporary file beside it (made only where no file
// has its unguessable name), flushed to disk, then ReplaceFileW puts it in the file's place,
// giving it the old file's attributes, security descriptor and streams (a move where there is no
// file yet); the observer sees "created", "written", "synced" and "replaced". The file is read
// back after that, and a save whose bytes another program changed meanwhile fails (kChanged).
// A file with the read-only attribute is refused.
//
// Just before the new bytes land, the file is read again: when another program changed it since
// it was read (its bytes, or the file its name stands for), the edit is made again on what it
// now holds; a file that keeps changing is left to the other program (WriteError::kChanged).
// Once they have landed, the file is read back: when it does not hold what the save wrote,
// another program wrote it meanwhile, and the save fails (WriteError::kOverwritten). A program
// that writes between that last look and the save's write may lose its edit to the save, but
// the two are never spliced into one file.
//
// Refused: a missing folder, a file without any write permission bit (also for root), one the
// user may not change, not a regular file, larger than kMaxSettingsFileSize before or after the
// edit. New content equal to the old leaves the file untouched. Each save first removes the
// temporary files that processes no longer running left beside the file.
std::optional<WriteFailure> RewriteSettingsFile(const std::filesystem::path& path, const Edit& edit,
                                                const SaveStepObserver& observer = {});

}  // namespace ini
