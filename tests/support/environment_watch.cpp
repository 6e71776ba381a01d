// Preloaded into a program under test (LD_PRELOAD), reports every change to the environment
// that another thread reading the environment at that moment could trip over, made once the
// process has started a thread. The C library's getenv walks the variables' array without a
// lock, so:
// - adding a variable (setenv or putenv of a name not set) may move the array and free the old
//   one under the reader's feet;
// - removing a variable other than the last moves the later ones down a place, and a reader may
//   miss one; removing the last only moves the array's end;
// - clearenv frees the array.
// Setting a variable that is set already only swaps one pointer, and the old text stays.
//
// Each report, with the call's stack, is appended to the file OV_ENVIRONMENT_WATCH_LOG names
// (standard error without it). A child forked from the process starts with one thread again.
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

std::atomic<bool> threadStarted{false};

// The function the next object after this one defines under name: the C library's.
template <typename Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Where the variable called name sits among the environment's: -1 when it is not set.
struct Place {
    long index = -1;
    long count = 0;
};

Place Find(std::string_view name) {
    Place place;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry, ++place.count) {
        const std::string_view variable(*entry);
        if (variable.size() > name.size() && variable.starts_with(name) &&
            variable[name.size()] == '=') {
            place.index = place.count;
        }
    }
    return place;
}

bool IsSet(std::string_view name) {
    return Find(name).index >= 0;
}

void Report(const char* call, std::string_view argument) {
    const char* path = std::getenv("OV_ENVIRONMENT_WATCH_LOG");
    const int fd = path != nullptr ? ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644)
                                   : STDERR_FILENO;
    if (fd < 0) {
        return;
    }
    dprintf(fd, "%s(%.*s) after the process started a thread\n", call,
            static_cast<int>(argument.size()), argument.data());
    void* frames[32];
    backtrace_symbols_fd(frames, backtrace(frames, 32), fd);
    if (fd != STDERR_FILENO) {
        ::close(fd);
    }
}

[[gnu::constructor]] void WatchForks() {
    pthread_atfork(nullptr, nullptr, [] { threadStarted = false; });
}

}  // namespace

extern "C" {

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                   void* argument) {
    threadStarted = true;
    static auto* next = Next<decltype(pthread_create)>("pthread_create");
    return next(thread, attributes, start, argument);
}

int setenv(const char* name, const char* value, int overwrite) {
    if (threadStarted && !IsSet(name)) {
        Report("setenv", name);
    }
    static auto* next = Next<decltype(setenv)>("setenv");
    return next(name, value, overwrite);
}

int putenv(char* assignment) {
    const std::string_view text(assignment);
    if (threadStarted && !IsSet(text.substr(0, text.find('=')))) {
        Report("putenv", text);
    }
    static auto* next = Next<decltype(putenv)>("putenv");
    return next(assignment);
}

int unsetenv(const char* name) {
    const Place place = Find(name);
    if (threadStarted && place.index >= 0 && place.index != place.count - 1) {
        Report("unsetenv", name);
    }
    static auto* next = Next<decltype(unsetenv)>("unsetenv");
    return next(name);
}

int clearenv() {
    if (threadStarted) {
        Report("clearenv", "");
    }
    static auto* next = Next<decltype(clearenv)>("clearenv");
    return next();
}

}  // extern "C"
