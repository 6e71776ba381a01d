#pragma once

#include <functional>
#include <string>

namespace testing_support {

// What a child process wrote to its standard output, and how it ended (as waitpid tells it).
struct ChildOutput {
    std::string output;
    int status = 0;
};

// Runs body in a forked child whose standard output goes into a pipe the parent reads to the
// end; the child exits with 0 when body returns (body may exec or exit itself). For what must
// not touch the test's own process: another user's rights, a memory limit.
ChildOutput RunInChild(const std::function<void()>& body);

}  // namespace testing_support
