#include "tests/support/child_output.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace testing_support {

ChildOutput RunInChild(const std::function<void()>& body) {
    int out[2];
    if (::pipe(out) != 0) {
        return {"no pipe", -1};
    }
    // What this process holds unwritten would otherwise be written again by the child.
    std::cout.flush();
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[1]);
        body();
        // _exit skips the flushing that exit does.
        std::cout.flush();
        std::fflush(stdout);
        ::_exit(0);
    }
    ::close(out[1]);
    ChildOutput child;
    char chunk[512];
    for (ssize_t got; (got = ::read(out[0], chunk, sizeof chunk)) > 0;) {
        child.output.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    if (pid < 0 || ::waitpid(pid, &child.status, 0) != pid) {
        child.status = -1;
    }
    return child;
}

}  // namespace testing_support
