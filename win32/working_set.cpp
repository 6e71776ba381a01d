#include "win32/working_set.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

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

// Runs with the loader's lock held, so no library is loaded or unloaded, and no segment moves,
// between reading the segments and dropping their pages.
int TrimObject(dl_phdr_info* object, std::size_t, void* trimmed) {
    if (IsVdso(*object) || HasTextRelocations(*object)) {
        return 0;
    }
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (ElfW(Half) i = 0; i < object->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = object->dlpi_phdr[i];
        // Only segments the loader maps without write access: their pages are the file's own.
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) {
            continue;
        }
        const std::uintptr_t start = object->dlpi_addr + segment.p_vaddr;
        const std::uintptr_t first = start & ~(page - 1);
        const std::uintptr_t end = (start + segment.p_memsz + page - 1) & ~(page - 1);
        if (madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED) == 0) {
            *static_cast<std::size_t*>(trimmed) += end - first;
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
