// gtest main for tests that need widgets: one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/temp_dir.h"

int main(int argc, char** argv) {
    // Offscreen and silent unless a test run asks for a real display or sound; listing the
    // tests needs neither.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    // The program looks for the game below the home folder and remembers it under the config
    // folder: tests get an empty home of their own, never the user's games or settings.
    const testing_support::TempDir home;
    setenv("HOME", home.Path().c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "WINEPREFIX"}) {
        unsetenv(name);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
