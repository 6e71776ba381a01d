#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

namespace widgets {

// Takes a message before it is translated and dispatched, as a window's own keyboard handling
// does; whether it handled the message, which then goes no further.
using MessageFilter = std::function<bool(const MSG& message)>;

// Dispatches every message waiting for this thread, then returns.
void PumpEvents(const MessageFilter& filter = {});

// Sleeps until a message arrives for this thread or maxWait has passed, then dispatches what is
// pending. Never spins: the thread waits in the system's message wait.
void WaitForEvents(std::chrono::nanoseconds maxWait, const MessageFilter& filter = {});

}  // namespace widgets
