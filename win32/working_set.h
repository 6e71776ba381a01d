#pragma once

#include <cstddef>

namespace platform {

// Takes the pages of the loaded program's and libraries' code and read-only data out of the
// process's working set. Start-up reads far more of them (relocation tables, symbol tables,
// initialisation code) than the running program ever touches again; the kernel keeps them in its
// page cache and maps each back, unchanged, at its next use. Writable segments, and with them
// every page the loader relocated, are left alone, as is everything not loaded as a program or
// library. Returns the number of bytes of address space trimmed.
std::size_t TrimWorkingSet();

}  // namespace platform
