#pragma once

#include <cstddef>

namespace widgets {

// Lets the connection to the X display queue at least the given number of bytes of requests
// without making the sender wait. A frame's picture is sent as one request of about 120 KB; a
// local socket counts as writable only while its queue holds at most a quarter of its buffer,
// so with the usual buffer the next request waits, asleep, until the server has read the
// picture: a second wake-up every frame. Does nothing on other display platforms.
void MakeRoomForRequests(std::size_t bytes);

}  // namespace widgets
