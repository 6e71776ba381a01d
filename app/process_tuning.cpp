/*
 * Sets the session bus address to "disabled:" unless the variable exists, even empty.
 */
#include "app/process_tuning.h"

#include <QByteArray>
#include <QtGlobal>

namespace process_tuning {

void SetEnvironment() {
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
}

}  // namespace process_tuning
