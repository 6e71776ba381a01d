#include "app/linux/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>
#include <cstring>
#include <memory>
#include <string>

#include "ini/unique_fd_linux.h"

namespace display_check {
namespace {

// A connection to the X server, with its authorisation: what the window system plugin makes.
bool XServerReachable() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return false;
    }
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), xcb_disconnect);
    return xcb_connection_has_error(connection.get()) == 0;
}

// The compositor's socket: WAYLAND_DISPLAY itself when it is a path, otherwise under
// XDG_RUNTIME_DIR.
bool WaylandReachable() {
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty()) {
        return false;
    }
    std::string path = name.toStdString();
    if (path.front() != '/') {
        const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        if (runtimeDir.isEmpty()) {
            return false;
        }
        path = runtimeDir.toStdString() + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const ini::UniqueFd connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return connection.Valid() &&
           ::connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address),
                     sizeof(address)) == 0;
}

// A platform plugin of Qt's and whether what it needs is there.
bool PlatformReachable(const QByteArray& platform) {
    if (platform == "xcb") {
        return XServerReachable();
    }
    if (platform.startsWith("wayland")) {
        return WaylandReachable();
    }
    return true;
}

}  // namespace

bool DisplayReachable() {
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
        return XServerReachable() || WaylandReachable();
    }
    // Qt tries the platforms of the list in turn ("wayland;xcb"), each with its arguments
    // after a colon.
    for (const QByteArray& entry : platforms.split(';')) {
        if (!entry.isEmpty() && PlatformReachable(entry.split(':').front())) {
            return true;
        }
    }
    return false;
}

}  // namespace display_check
