"""The real binary on Wayland: a headless weston, started and stopped here by its PID; the
program runs natively (QT_QPA_PLATFORM=wayland), draws frames for two seconds without a plugin
error, and ends on SIGTERM. What it asks of the compositor is read from the client's protocol
log (WAYLAND_DEBUG): its app id, its title and its fixed size.

Usage: wayland_weston.py <binary>"""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time

APP_ID = "org.ostrevane.LanguageSelector"
TITLE = "Ostrevane - Language Selector *Multi 5*"
RUN_SECONDS = 2.0
# Frames committed in those two seconds: the loop draws 64 a second, and a busy machine
# still manages a quarter of that.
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
    deadline = time.monotonic() + 15
    while not os.path.exists(os.path.join(runtime_dir, socket)):
        assert weston.poll() is None, "weston ended at start:\n" + read(log.name)
        assert time.monotonic() < deadline, "weston made no socket:\n" + read(log.name)
        time.sleep(0.05)
    return weston


def stop(process, timeout=10):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout)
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


def wait_for_window(program, client_log, timeout=15):
    """Waits for the window's first committed frame; returns where the log then ends."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        log = read(client_log)
        title = log.find("set_title(")
        if title >= 0 and COMMIT.search(log, title):
            return len(log)
        assert program.poll() is None, "the program ended:\n" + log[-3000:]
        time.sleep(0.05)
    raise AssertionError("no window on the compositor within %d s" % timeout)


def count_frames(log):
    commits = len(COMMIT.findall(log))
    print("%d surface commits in the %.0f s after the first frame" % (commits, RUN_SECONDS))
    assert commits >= MIN_COMMITS, "only %d frames committed" % commits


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
            with open(client_log, "w") as out:
                program = subprocess.Popen([binary], env=env, stdout=out, stderr=subprocess.STDOUT)
            try:
                shown_at = wait_for_window(program, client_log)
                time.sleep(RUN_SECONDS)
                assert program.poll() is None, "the program ended:\n" + read(client_log)[-3000:]
                program.send_signal(signal.SIGTERM)
                code = program.wait(10)
            finally:
                stop(program)
            assert code == -signal.SIGTERM, "ended with %d on SIGTERM" % code
            log = read(client_log)
            for error in PLUGIN_ERRORS:
                assert error not in log.lower(), "plugin error: %s" % error
            check_protocol_log(log)
            count_frames(log[shown_at:])
        finally:
            stop(weston)
    print("wayland: passed")


if __name__ == "__main__":
    main()
