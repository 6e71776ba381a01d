#include <QApplication>

#include "app/app_identity.h"
#include "app/module1.h"

int main(int argc, char** argv) {
    // The picture is redrawn 64 times a second. Through X shared memory each redraw also waits for
    // the server's completion event, which wakes two threads per frame; for a picture this small,
    // sending the pixels down the socket costs about a quarter less CPU in all.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    // Qt wants the arguments; the program itself reads no command line.
    QApplication application(argc, argv);
    // Ties the windows to the installed desktop entry: its name and icon in docks and task
    // switchers, and the app id of the window on Wayland.
    QGuiApplication::setDesktopFileName(QLatin1String(app_identity::kApplicationId));
    return Module1::Main();
}
