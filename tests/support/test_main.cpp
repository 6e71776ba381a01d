// gtest main for tests without widgets: the run gets a home folder of its own.
#include <gtest/gtest.h>

#include "tests/support/own_home.h"

int main(int argc, char** argv) {
    const testing_support::OwnHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
