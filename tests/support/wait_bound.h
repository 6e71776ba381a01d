#pragma once

#include <chrono>

namespace testing_support {

// How long a test waits for a state that an event loop, a thread or a device brings about: a
// generous bound, only reached when the state never comes, scaled like every wait of the suite
// by the whole factor in OV_TEST_TIME_SCALE.
std::chrono::milliseconds WaitBound();

// The same, as the int of milliseconds that Qt's QTRY_ macros take.
int WaitBoundMs();

}  // namespace testing_support
