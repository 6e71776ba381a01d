// The binding that the window calls, on SDL's dummy driver.
#include "music/uF_vb.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(PlayModule, PlaysOnlyTheProgramsOwnLoopingResource) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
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
}

}  // namespace
