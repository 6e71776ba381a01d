#include "widgets/display_connection.h"

#include <QtGui/qguiapplication_platform.h>
#include <sys/socket.h>
#include <xcb/xcb.h>

#include <QGuiApplication>

namespace widgets {

void MakeRoomForRequests(std::size_t bytes) {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    const int fd = xcb_get_file_descriptor(x11->connection());
    // Writable up to a quarter of the buffer; the kernel doubles what is asked for and caps it
    // at its limit for unprivileged sockets. Only ever grown.
    const auto wanted = static_cast<int>(bytes * 2);
    int current = 0;
    socklen_t length = sizeof current;
    if (getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &current, &length) == 0 && current < wanted * 2) {
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &wanted, sizeof wanted);
    }
}

}  // namespace widgets
