#pragma once

#include <memory>
#include <ostream>

// Standard output and standard error for the verbs of a program of the graphical subsystem,
// which Windows starts without a console of its own.
namespace command_line {

class ConsoleStreams {
public:
    // Each stream writes where the process was given a file or a pipe for it (a redirection, or
    // the pipes of the program that started it); otherwise to the console of the process that
    // started it (cmd, PowerShell), attached the first time either has something to write, when
    // there is one; otherwise nowhere. Each line goes out once it is ended, the rest when the
    // streams go. The text written is UTF-8: a console is given it as UTF-16 (WriteConsoleW),
    // a file or a pipe its bytes.
    ConsoleStreams();
    ~ConsoleStreams();
    ConsoleStreams(const ConsoleStreams&) = delete;
    ConsoleStreams& operator=(const ConsoleStreams&) = delete;

    std::ostream& Out() { return out_; }
    std::ostream& Err() { return err_; }

private:
    class ParentConsole;
    class Output;

    std::unique_ptr<ParentConsole> console_;
    std::unique_ptr<Output> outBuffer_;
    std::unique_ptr<Output> errBuffer_;
    std::ostream out_;
    std::ostream err_;
};

}  // namespace command_line
