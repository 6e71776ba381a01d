// The binding that the window calls, on Wine's wave-out device playing into a PulseAudio null
// sink started for each case (with_sound_server.py). Its player lives as long as the process.
#include <gtest/gtest.h>

#include "music/uF_vb.h"

namespace {

// The window starts the tune once the player is prepared: on Windows it is part of the program.
TEST(PlayerPrepared, AtOnce) {
    uF_vb::PreparePlayer();
    EXPECT_TRUE(uF_vb::PlayerPrepared());
}

TEST(PlayModule, PlaysOnlyTheProgramsOwnLoopingResource) {
    struct Case {
        const char* what;
        std::int32_t source;
        std::intptr_t module;
        std::int32_t flags;
        bool plays;
    };
    for (const Case& c : {
             Case{"resource 1 of the program", 1, 0, 0, true},
             Case{"a resource that is not there", 2, 0, 0, false},
             Case{"another module", 1, 0x400000, 0, false},
             Case{"flags other than 0", 1, 0, 8, false},
             Case{"resource 1 again restarts it", 1, 0, 0, true},
         }) {
        uF_vb::SetPlayerVolume(40);
        EXPECT_EQ(uF_vb::PlayModule(c.source, c.module, c.flags) != 0, c.plays) << c.what;
    }
    uF_vb::StopModule();
}

}  // namespace
