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
#include <vector>

namespace {

long ResidentKiB() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// Written at run time: lives in a writable segment, which stays.
std::string runTimeText;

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
    const std::vector<Probe> probes = {
        {"a virtual call through a vtable the loader relocated",
         [&] { return std::to_string(shape->Area()); }},
        {"a library's stream, formatting through its own vtables",
         [] {
             std::ostringstream out;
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
    std::vector<std::string> before;
    for (const Probe& probe : probes) {
        before.push_back(probe.run());
    }

    const long residentBefore = ResidentKiB();
    EXPECT_GT(platform::TrimWorkingSet(), 0u);
    EXPECT_LT(ResidentKiB(), residentBefore);

    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(probes[i].run(), before[i]) << probes[i].what;
    }
}

}  // namespace
