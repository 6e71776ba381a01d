"""The real binary on Wayland: a headless weston, started and stopped here by its PID; the
program runs natively (QT_QPA_PLATFORM=wayland), keeps drawing frames without a plugin error,
and ends on SIGTERM. What it asks of the compositor is read from the client's protocol log
(WAYLAND_DEBUG): its app id, its title and its fixed size.

Usage: wayland_weston.py <binary>"""

import os
import re
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import waiting  # noqa: E402

APP_ID = "org.ostrevane.LanguageSelector"
TITLE = "Ostrevane - Language Selector *Multi 5*"
# Frames committed after the first: half a second's worth of the loop's 64 a second.
MIN_COMMITS = 32
COMMIT = re.compile(r"-> wl_surface@\d+\.commit\(\)")
PLUGIN_ERRORS = ("could not load the qt platform plugin", "could not connect to display",
                 "failed to create wl_display", "no qt platform plugin could be initialized")


def start_weston(runtime_dir, socket):
    log = open(os.path.join(runtime_dir, "weston.log"), "w")
    weston = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", "--socket=" + socket, "--width=800",
         "--height=600", "--no-config", "--idle-time=0"],
        env=dict(os.environ, XDG_RUNTIME_DIR=runtime_dir), stdout=log, stderr=subprocess.STDOUT)

    def listening():
        assert weston.poll() is None, "weston ended at start:\n" + read(log.name)
        return os.path.exists(os.path.join(runtime_dir, socket))
    waiting.wait_until(listening, lambda: "weston's socket:\n" + read(log.name))
    return weston


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(waiting.bound())
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def read(path):
    with open(path, errors="replace") as f:
        return f.read()


def check_protocol_log(log):
    requests = {
        "app id": 'xdg_toplevel@\\d+\\.set_app_id\\("%s"\\)' % re.escape(APP_ID),
        "title": 'xdg_toplevel@\\d+\\.set_title\\("%s"\\)' % re.escape(TITLE),
        # Minimum and maximum alike: a fixed size that the compositor offers no maximise for.
        "minimum size": r"xdg_toplevel@\d+\.set_min_size\(328, 196\)",
        "maximum size": r"xdg_toplevel@\d+\.set_max_size\(328, 196\)",
    }
    for what, pattern in requests.items():
        assert re.search(pattern, log), "no %s request in the protocol log" % what


def wait_in_log(program, client_log, found, what):
    """Waits until found(log) gives a value, failing at once if the program ends first."""
    def look():
        log = read(client_log)
        assert program.poll() is None, "the program ended:\n" + log[-3000:]
        return found(log)
    return waiting.wait_until(look, what)


def first_frame_end(log):
    """Where the log ends once it holds the window's first committed frame, else None."""
    title = log.find("set_title(")
    return len(log) if title >= 0 and COMMIT.search(log, title) else None


def frames_after(start, log):
    """How many frames were committed after the first, once MIN_COMMITS were; else None."""
    commits = len(COMMIT.findall(log, start))
    return commits if commits >= MIN_COMMITS else None


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="ov-wayland-") as runtime_dir:
        os.chmod(runtime_dir, 0o700)
        socket = "ov-wayland-%d" % os.getpid()
        weston = start_weston(runtime_dir, socket)
        client_log = os.path.join(runtime_dir, "client.log")
        try:
            env = dict(os.environ, XDG_RUNTIME_DIR=runtime_dir, WAYLAND_DISPLAY=socket,
                       QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client",
                       SDL_AUDIODRIVER="dummy")
            env.pop("DISPLAY", None)
            env["HOME"] = runtime_dir  # never the user's games or settings
            with open(client_log, "w") as out:
                program = subprocess.Popen([binary], env=env, stdout=out, stderr=subprocess.STDOUT)
            try:
                shown_at = wait_in_log(program, client_log, first_frame_end,
                                       "the window's first frame on the compositor")
                commits = wait_in_log(program, client_log,
                                      lambda log: frames_after(shown_at, log),
                                      "%d frames after the first" % MIN_COMMITS)
                print("%d surface commits after the first frame" % commits)
                program.send_signal(signal.SIGTERM)
                code = program.wait(waiting.bound())
            finally:
                stop(program)
            assert code == -signal.SIGTERM, "ended with %d on SIGTERM" % code
            log = read(client_log)
            for error in PLUGIN_ERRORS:
                assert error not in log.lower(), "plugin error: %s" % error
            check_protocol_log(log)
        finally:
            stop(weston)
    print("wayland: passed")


if __name__ == "__main__":
    main()
