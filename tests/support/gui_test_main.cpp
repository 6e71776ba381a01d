// gtest main for tests that need widgets: one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/own_home.h"

int main(int argc, char** argv) {
    // Offscreen and silent unless a test run asks for a real display or sound; listing the
    // tests needs neither.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    const testing_support::OwnHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
