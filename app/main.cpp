#include <QApplication>

#include "app/font_warm_up.h"
#include "app/module1.h"

int main(int argc, char** argv) {
    const std::jthread fonts = WarmUpFonts();
    // The picture is redrawn 64 times a second. Through X shared memory each redraw also waits for
    // the server's completion event, which wakes two threads per frame; for a picture this small,
    // sending the pixels down the socket costs about a quarter less CPU in all.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    // Without a session bus the platform's accessibility bridge would have one started for it
    // (a helper process and a bus daemon) at every start; the program itself uses no bus.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
    // Qt wants the arguments; the program itself reads no command line.
    QApplication application(argc, argv);
    return Module1::Main();
}
