#include "app/linux/module1.h"

#include <QApplication>
#include <iostream>

#include "app/command_line.h"
#include "app/linux/app_identity.h"
#include "app/linux/display_check.h"
#include "app/linux/form1.h"
#include "app/linux/process_tuning.h"
#include "app/linux/window_environment.h"
#include "settings/game_folder_linux.h"
#include "settings/picker_places_linux.h"
#include "widgets/linux/qt_user_prompts.h"

namespace Module1 {

int Main(int argc, char** argv, const StartOptions& options) {
    // The environment is complete before the first thread, the font warm-up, starts.
    window_environment::Settle();
    process_tuning::WarmUpFonts();
    // Qt ends the process with an abort when it cannot reach the window system.
    if (!display_check::DisplayReachable()) {
        std::cerr << command_line::kProgramName
                  << ": no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset "
                     "or unreachable); --get and --set work without one.\n";
        return command_line::kExitUsage;
    }
    // Searched even when a folder is given: the window's menu offers every install found.
    settings::PrepareGameFolders();
    QApplication application(argc, argv);
    // Ties the windows to the installed desktop entry, for their name and icon in docks and task
    // switchers: the app id of the window on Wayland, and on X11 the class of WM_CLASS, which Qt
    // takes from the application's name and the entry's StartupWMClass names.
    const QString applicationId = QLatin1String(app_identity::kApplicationId);
    QGuiApplication::setDesktopFileName(applicationId);
    QCoreApplication::setApplicationName(applicationId);
    // Ask for the window: its Initialize handler runs the frame loop.
    widgets::QtUserPrompts prompts(
        [] { return settings::PickerPlaces(locate::SearchPlacesFromEnvironment()); });
    Form1::CreateAndRun(prompts, options);
    return 0;
}

}  // namespace Module1
