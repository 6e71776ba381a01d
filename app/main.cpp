#include <QApplication>
#include <QCoreApplication>
#include <iostream>

#include "app/command_line.h"
#include "app/display_check.h"
#include "app/headless_verbs.h"
#include "app/module1.h"

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QString::fromUtf8(command_line::kProgramName));
    QCoreApplication::setApplicationVersion(QStringLiteral(OV_VERSION));
    const command_line::CommandLine commandLine =
        command_line::Parse(command_line::Arguments(argc, argv));
    if (commandLine.Headless()) {
        // No window system plugin and no sound: these run over SSH and in scripts.
        const QCoreApplication application(argc, argv);
        return headless_verbs::Run(commandLine, std::cout, std::cerr);
    }
    // Qt ends the process with an abort when it cannot reach the window system.
    if (!display_check::DisplayReachable()) {
        std::cerr << command_line::kProgramName
                  << ": no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset "
                     "or unreachable); --get and --set work without one.\n";
        return command_line::kExitUsage;
    }
    // The picture is redrawn 64 times a second. Through X shared memory each redraw also waits for
    // the server's completion event, which wakes two threads per frame; for a picture this small,
    // sending the pixels down the socket costs about a quarter less CPU in all.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    QApplication application(argc, argv);
    return Module1::Main(command_line::StartOptionsOf(commandLine));
}
