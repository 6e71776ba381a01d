#pragma once

#include <link.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Takes the pages of the loaded program's and libraries' code and read-only data out of the
// process's working set. Start-up reads far more of them (relocation tables, symbol tables,
// initialisation code) than the running program ever touches again; the kernel keeps them in its
// page cache and maps each back, unchanged, at its next use. Writable segments, and with them
// every page the loader relocated, are left alone, as is everything not loaded as a program or
// library. Returns the number of bytes of address space trimmed.
std::size_t TrimWorkingSet();

// One entry of a loaded object's program header.
using Segment = ElfW(Phdr);

struct PageRange {
    std::uintptr_t first;
    std::uintptr_t end;
};

// The whole pages of a loaded object that trimming may drop: those of its segments mapped
// without write access (the program header's segments, placed at loadAddress), less any page one
// of them shares with a writable segment, which holds that segment's data.
std::vector<PageRange> TrimmableRanges(std::span<const Segment> segments,
                                       std::uintptr_t loadAddress, std::uintptr_t pageSize);

}  // namespace platform
