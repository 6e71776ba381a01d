// The window program, started by ostrevane-language in its own place.
#include <malloc.h>

#include <QApplication>
#include <QPixmapCache>
#include <iostream>

#include "app/app_identity.h"
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/font_configuration.h"
#include "app/headless_verbs.h"
#include "app/module1.h"
#include "app/window_environment.h"
#include "settings/game_folder.h"

int main(int argc, char** argv) {
    // One malloc arena for all threads. A thread that allocates otherwise gets an arena of its
    // own, whose free space serves no other thread: the font warm-up leaves about 110 KiB free
    // among the configuration it loads, the player's loader some more, and each is held for as
    // long as the program runs. The program's threads allocate seldom, so they hardly ever wait
    // for one another.
    mallopt(M_ARENA_MAX, 1);
    // Free memory at the top of the heap goes back to the system once 64 KiB of it are free, all
    // but 16 KiB, where malloc would keep up to 128 KiB. The last steps of start-up, loading the
    // tune among them, leave such a stretch free, and the window's steady frames neither grow nor
    // shrink the heap again: what is kept then stays the process's for as long as it runs.
    mallopt(M_TOP_PAD, 16 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024);
    const command_line::CommandLine commandLine = command_line::ParseProcessArguments(argc, argv);
    if (commandLine.Headless()) {
        return headless_verbs::RunInProcess(argc, argv, commandLine);
    }
    // The environment is complete before the first thread, the font warm-up, starts.
    window_environment::Settle();
    // Only a window draws text: a verb given here has no use for the font configuration.
    font_configuration::WarmUp();
    // Qt ends the process with an abort when it cannot reach the window system.
    if (!display_check::DisplayReachable()) {
        std::cerr << command_line::kProgramName
                  << ": no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset "
                     "or unreachable); --get and --set work without one.\n";
        return command_line::kExitUsage;
    }
    const StartOptions options = command_line::StartOptionsOf(commandLine);
    // Searched even when a folder is given: the window's menu offers every install found.
    settings::PrepareGameFolders();
    QApplication application(argc, argv);
    // The style draws the frames of the button and the drop-down into pixmaps and keeps them in
    // Qt's pixmap cache for their next repaint, about 30 KiB held for as long as the program
    // runs. The window's controls are repainted only on focus, hover and clicks, and drawing a
    // frame anew then takes microseconds: keep no pixmaps.
    QPixmapCache::setCacheLimit(0);
    // Ties the windows to the installed desktop entry, for their name and icon in docks and task
    // switchers: the app id of the window on Wayland, and on X11 the class of WM_CLASS, which Qt
    // takes from the application's name and the entry's StartupWMClass names.
    const QString applicationId = QLatin1String(app_identity::kApplicationId);
    QGuiApplication::setDesktopFileName(applicationId);
    QCoreApplication::setApplicationName(applicationId);
    return Module1::Main(options);
}
