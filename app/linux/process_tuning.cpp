#include "app/linux/process_tuning.h"

#include <fontconfig/fontconfig.h>

#include <QByteArray>
#include <QtGlobal>
#include <thread>

namespace process_tuning {

void SetEnvironment() {
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
}

void WarmUpFonts() {
    // The configuration becomes the process's current one; loading it is safe from any thread.
    // Detached, the thread hands its stack back to the C library when it ends, for the next
    // thread started to reuse; a joinable one keeps it until joined, and nothing would join it.
    std::thread([] { FcInit(); }).detach();
}

}  // namespace process_tuning
