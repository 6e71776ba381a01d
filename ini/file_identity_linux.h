#pragma once

#include <sys/stat.h>

namespace ini {

// Gives the file open at to what makes the file open at from (whose status is old) the same
// file to its users: owner and group, then the mode with its setuid, setgid and sticky bits
// (after the owner, since a change of owner clears them), then every extended attribute, POSIX
// ACLs included, and no others. False when any of it could not be kept.
bool KeepIdentity(int from, const struct stat& old, int to);

}  // namespace ini
