// The binding with Wine's sound drivers turned off (with_sound_server.py none): no wave-out
// device at all, as on a machine without a sound card.
#include <gtest/gtest.h>

#include "music/uF_vb.h"

namespace {

// The failure to open the device is known in a few milliseconds, within the player's patience on
// an idle machine; on a loaded one a try may outlast it and count as still opening, so a few
// tries are allowed. A binding that reports success regardless never gives 0, and one that waits
// for a device hangs here until the test's timeout.
TEST(PlayModule, GivesZeroWithoutADevice) {
    uF_vb::SetPlayerVolume(40);
    bool reported = false;
    for (int attempt = 0; attempt < 10 && !reported; ++attempt) {
        reported = uF_vb::PlayModule(1, 0, 0) == 0;
    }
    EXPECT_TRUE(reported);
    // The program goes on, in silence.
    uF_vb::SetPlayerVolume(25);
    uF_vb::StopModule();
}

}  // namespace
