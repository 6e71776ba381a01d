#include "win32/working_set.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace platform {
namespace {

// The kernel's own page of system-call entry points is no file mapping.
bool IsVdso(const dl_phdr_info& object) {
    return object.dlpi_name != nullptr &&
           std::string_view(object.dlpi_name).starts_with("linux-vdso");
}

// A library whose code the loader had to patch holds private copies of those pages: they stay.
bool HasTextRelocations(const dl_phdr_info& object) {
    for (ElfW(Half) i = 0; i < object.dlpi_phnum; ++i) {
        if (object.dlpi_phdr[i].p_type != PT_DYNAMIC) {
            continue;
        }
        const auto* entry =
            reinterpret_cast<const ElfW(Dyn)*>(object.dlpi_addr + object.dlpi_phdr[i].p_vaddr);
        for (; entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL ||
                (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::vector<PageRange> TrimmableRanges(std::span<const Segment> segments,
                                       std::uintptr_t loadAddress, std::uintptr_t pageSize) {
    const auto pagesOf = [&](const Segment& segment) {
        const std::uintptr_t start = loadAddress + segment.p_vaddr;
        return PageRange{start & ~(pageSize - 1),
                         (start + segment.p_memsz + pageSize - 1) & ~(pageSize - 1)};
    };
    const auto loaded = [](const Segment& segment, bool writable) {
        return segment.p_type == PT_LOAD && ((segment.p_flags & PF_W) != 0) == writable;
    };
    std::vector<PageRange> ranges;
    for (const Segment& segment : segments) {
        if (!loaded(segment, false)) {
            continue;
        }
        PageRange range = pagesOf(segment);
        // A page that also holds part of a writable segment holds that segment's data.
        for (const Segment& other : segments) {
            const PageRange writable = pagesOf(other);
            if (!loaded(other, true) || writable.first >= range.end ||
                range.first >= writable.end) {
                continue;
            }
            if (writable.first > range.first) {
                range.end = writable.first;
            } else {
                range.first = std::min(writable.end, range.end);
            }
        }
        if (range.first < range.end) {
            ranges.push_back(range);
        }
    }
    return ranges;
}

namespace {

// Runs with the loader's list of objects locked: an object in it is not unmapped until the call
// is over. One that another thread is loading meanwhile may be relocated meanwhile, which writes
// to its writable segments only.
int TrimObject(dl_phdr_info* object, std::size_t, void* trimmed) {
    if (IsVdso(*object) || HasTextRelocations(*object)) {
        return 0;
    }
    // Only segments the loader maps without write access: their pages are the file's own.
    const std::span<const Segment> segments(object->dlpi_phdr, object->dlpi_phnum);
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (const PageRange& range : TrimmableRanges(segments, object->dlpi_addr, pageSize)) {
        if (madvise(reinterpret_cast<void*>(range.first), range.end - range.first, MADV_DONTNEED) ==
            0) {
            *static_cast<std::size_t*>(trimmed) += range.end - range.first;
        }
    }
    return 0;
}

}  // namespace

std::size_t TrimWorkingSet() {
    std::size_t trimmed = 0;
    dl_iterate_phdr(TrimObject, &trimmed);
    return trimmed;
}

}  // namespace platform
