#pragma once

#include <thread>

// Loads the font configuration (its files and caches) on a thread of its own, while the
// process goes on loading the window system; the window's first paint then finds it loaded
// instead of reading it first. The thread is joined when the returned handle goes.
std::jthread WarmUpFonts();
