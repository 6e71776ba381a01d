"""The Windows program's verbs typed in cmd, under Wine, on a terminal: Wine gives cmd a console
over the terminal, and what the program writes there, or to a file cmd redirects it to, and the
exit code cmd sees, are what a user of cmd sees.

The program is of the graphical subsystem: Windows starts it from cmd without handles to the
console, so that it attaches to its parent's; Wine hands it cmd's console itself. The case
started through with_environment.exe --without-standard-handles gives it none, as Windows does.

Usage: console_windows.py <run_under_wine.sh> <Wine prefix> <ostrevane-language.exe>
       <with_environment.exe>"""

import fcntl
import os
import pty
import re
import select
import struct
import sys
import tempfile
import termios

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import waiting  # noqa: E402

# What Wine's console writes to a terminal besides the text: the cursor hidden and shown again,
# lines cleared to their ends.
TERMINAL_CODES = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]")


def windows_path(unix_path):
    return "Z:" + unix_path.replace("/", "\\")


def on_terminal(wine, command):
    """Runs `wine cmd /c command...` on a terminal of its own until it ends: what the terminal
    showed, as lines, and the exit status."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    # The terminal's characters are UTF-8.
    env["LC_ALL"] = "C.UTF-8"
    pid, terminal = pty.fork()
    if pid == 0:
        # Wide enough that no line is wrapped.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 40, 200, 0, 0))
        os.execve(wine[0], [*wine, "cmd", "/c", *command], env)
    shown = b""
    while True:
        ready, _, _ = select.select([terminal], [], [], waiting.bound())
        assert ready, "cmd /c %s: no end within %.0f s" % (" ".join(command), waiting.bound())
        try:
            data = os.read(terminal, 4096)
        except OSError:  # the terminal's other side closed: everything on it ended
            data = b""
        if not data:
            break
        shown += data
    os.close(terminal)
    _, status = os.waitpid(pid, 0)
    text = TERMINAL_CODES.sub("", shown.decode("utf-8")).replace("\r", "")
    return text.splitlines(), os.waitstatus_to_exitcode(status)


def check(name, problems, shown, expected, status=None, expected_status=None):
    if shown != expected:
        problems.append("%s: the terminal showed %r, expected %r" % (name, shown, expected))
    if status != expected_status:
        problems.append("%s: exit status %r, expected %r" % (name, status, expected_status))


def main(wine, program, launcher):
    program = windows_path(program)
    problems = []
    with tempfile.TemporaryDirectory(prefix="ov-console-") as root:
        shown, status = on_terminal(wine, [program, "--version"])
        check("--version", problems, shown, ["ostrevane-language 1.0.0"], status, 0)

        game = os.path.join(root, "Jeu", "bin")
        os.makedirs(game)
        with open(os.path.join(game, "OV3Init.ini"), "wb") as f:
            f.write(b"[OV3_INIT]\r\nLanguage=Fran\xe7ais\r\n")
        shown, status = on_terminal(wine, [program, "--get", "--game-dir",
                                             windows_path(os.path.dirname(game))])
        check("--get, a language beyond ASCII", problems, shown, ["Fran\u00e7ais"], status, 0)

        # cmd's errorlevel is the program's exit code: cmd waits for it.
        shown, status = on_terminal(wine, [program, "--frobnicate", "&", "echo", "exit",
                                             "code", "%errorlevel%"])
        check("a wrong command line", problems, shown,
              ["ostrevane-language: unknown option '--frobnicate'.",
               "Try 'ostrevane-language --help' for more information.", "exit code 1"],
              status, 1)

        # Redirected by cmd: the bytes go to the file, the reasons still to the console.
        out = os.path.join(root, "out.txt")
        shown, status = on_terminal(wine, [program, "--get", "--game-dir",
                                             windows_path(root), ">", windows_path(out)])
        with open(out, "rb") as f:
            written = f.read()
        check("--get into a file", problems, shown,
              ["ostrevane-language: settings file not found: %s\\\\bin\\\\OV3Init.ini"
               % windows_path(root).replace("\\", "\\\\")], status, 2)
        if written != b"":
            problems.append("--get into a file: the file holds %r, expected nothing" % written)
        shown, status = on_terminal(wine, [program, "--version", ">", windows_path(out)])
        with open(out, "rb") as f:
            written = f.read()
        check("--version into a file", problems, shown, [], status, 0)
        if written != b"ostrevane-language 1.0.0\n":
            problems.append("--version into a file: the file holds %r" % written)

        # No standard handles at all, as Windows starts the program from cmd.
        shown, status = on_terminal(wine, [windows_path(launcher), "--without-standard-handles",
                                             "--", program, "--version"])
        check("--version without standard handles", problems, shown,
              ["ostrevane-language 1.0.0"], status, 0)
    for problem in problems:
        print(problem)
    if problems:
        sys.exit("%d of the cases failed" % len(problems))
    print("ok: every case")


if __name__ == "__main__":
    main([sys.argv[1], os.path.abspath(sys.argv[2])], os.path.abspath(sys.argv[3]),
         os.path.abspath(sys.argv[4]))
