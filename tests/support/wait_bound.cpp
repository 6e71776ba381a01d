/*
 * Works out the suite's wait bound from the environment, afresh at each call.
 */
#include "tests/support/wait_bound.h"

#include <cstdlib>

namespace testing_support {

std::chrono::milliseconds WaitBound() {
    using namespace std::chrono_literals;
    const char* scale = std::getenv("OV_TEST_TIME_SCALE");
    const long factor = scale != nullptr ? std::strtol(scale, nullptr, 10) : 1;
    // Zero, negative or unreadable factors count as 1; "3" gives 180000 ms.
    return 60s * (factor > 0 ? factor : 1);
}

int WaitBoundMs() {
    return static_cast<int>(WaitBound().count());
}

}  // namespace testing_support
