// Trimming the working set drops pages, never what they hold: code in the program and in the
// libraries, the loader's relocations and data written at run time all behave as before.
#include "win32/working_set.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The second field of statm counts resident pages, so 500 pages of 4096 bytes give 2000 KiB. A
// file that cannot be read leaves the count at 0.
long ResidentKiB() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// Written at run time: lives in a writable segment, which stays.
std::string runTimeText;

// Called through a base pointer, so that Area() is looked up in the vtable, whose entries the
// loader may have had to relocate.
struct Shape {
    virtual ~Shape() = default;
    virtual double Area() const = 0;
};
struct Circle : Shape {
    explicit Circle(double r) : r_(r) {}
    double Area() const override { return std::acos(-1.0) * r_ * r_; }
    double r_;
};

TEST(TrimWorkingSet, DropsStartupPagesAndKeepsEverythingWorking) {
    runTimeText = "written before the trim";
    const std::unique_ptr<Shape> shape = std::make_unique<Circle>(2.0);
    struct Probe {
        const char* what;
        std::function<std::string()> run;
    };
    // Each probe runs twice, before and after the trim, so it must return the same text both
    // times. The first captures shape by reference, which is why shape is declared ahead of the
    // list.
    const std::vector<Probe> probes = {
        {"a virtual call through a vtable the loader relocated",
         [&] { return std::to_string(shape->Area()); }},
        {"a library's stream, formatting through its own vtables",
         [] {
             std::ostringstream out;
             // std::hex affects integers alone: 48879 comes out as beef, while the square root
             // stays decimal.
             out << std::hex << 48879 << ' ' << std::sqrt(2.0);
             return out.str();
         }},
        {"an exception, unwound through the read-only unwind tables",
         [] {
             try {
                 throw std::runtime_error("thrown");
             } catch (const std::exception& e) {
                 return std::string(e.what());
             }
         }},
        {"data written at run time", [] { return runTimeText; }},
    };
    // This first run yields the expected texts and also brings the pages the probes use into
    // memory, so that the trim has them to drop.
    std::vector<std::string> before;
    for (const Probe& probe : probes) {
        before.push_back(probe.run());
    }

    // Measured after the first run, whose page faults would otherwise count against the trim, and
    // again before the second run, which faults pages back in.
    const long residentBefore = ResidentKiB();
    EXPECT_GT(platform::TrimWorkingSet(), 0u);
    EXPECT_LT(ResidentKiB(), residentBefore);

    // Touching the dropped pages again makes the kernel bring them back; a page whose contents
    // were lost would show as a different text or a crash.
    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(probes[i].run(), before[i]) << probes[i].what;
    }
}

// Which pages of an object may go: its segments without write access, whole pages, never one
// that also holds a writable segment's data.
TEST(TrimmableRanges, ReadOnlySegmentsLessPagesSharedWithWritableOnes) {
    constexpr std::uintptr_t kPage = 0x1000;
    // Builds a loadable segment from the fields the cases vary; the others, alignment and file
    // size among them, stay zero.
    const auto load = [](std::uintptr_t vaddr, std::uintptr_t size, ElfW(Word) flags) {
        platform::Segment segment{};
        segment.p_type = PT_LOAD;
        segment.p_vaddr = vaddr;
        segment.p_memsz = size;
        segment.p_flags = flags;
        return segment;
    };
    const auto rx = PF_R | PF_X;
    const auto rw = PF_R | PF_W;
    struct Case {
        const char* what;
        std::vector<platform::Segment> segments;
        std::uintptr_t loadAddress;
        std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;
    };
    // Expected ranges are half-open and include the load address. In the first case the code ends
    // at 0x1800, which rounds up to 0x2000, and the data begins on that next page, so both code
    // pages may go. In the third the data reaches 0x1100, so page 0x1000 is shared and the
    // read-only segment, which ends at 0x3000, keeps only 0x2000 to 0x3000 as trimmable.
    const Case cases[] = {
        {"code, then data on a page of its own",
         {load(0x0, 0x1800, rx), load(0x2010, 0x100, rw)},
         0x7000'0000,
         {{0x7000'0000, 0x7000'2000}}},
        {"code ending on the page where data starts",
         {load(0x0, 0x1800, rx), load(0x1900, 0x100, rw)},
         0,
         {{0x0, 0x1000}}},
        {"read-only data starting on the page where data ends",
         {load(0x0, 0x1100, rw), load(0x1200, 0x1e00, PF_R)},
         0,
         {{0x2000, 0x3000}}},
        {"a read-only segment all on a page data shares",
         {load(0x1100, 0x100, PF_R), load(0x1800, 0x100, rw)},
         0,
         {}},
        {"writable segments and other entries only",
         {load(0x0, 0x1000, rw), platform::Segment{PT_DYNAMIC, PF_R, 0, 0x0, 0, 0, 0x100, 8}},
         0,
         {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;
        // Copied into pairs, which compare with == and which the test library can print when a
        // case fails.
        for (const platform::PageRange& range :
             platform::TrimmableRanges(c.segments, c.loadAddress, kPage)) {
            ranges.emplace_back(range.first, range.end);
        }
        EXPECT_EQ(ranges, c.ranges) << c.what;
    }
}

}  // namespace
