/*
 * Reads the calling thread's processor time, which the search's deadline measures its budget
 * against.
 */
#include "locate/search_limits.h"

#include <time.h>

namespace locate {

std::chrono::nanoseconds ThreadProcessorTime() {
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

}  // namespace locate
