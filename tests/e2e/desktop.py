"""Drives the real program on an X display as a user would: windows found by their titles,
mouse and keyboard through XTEST (xdotool), close requests through WM_DELETE_WINDOW."""

import os
import subprocess
import tempfile
import time

from Xlib import X, display, protocol

TITLE = "Ostrevane - Language Selector *Multi 5*"


def xdotool(*args):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    return result.stdout.strip()


def find_window(title, timeout=10.0):
    """The id of a visible window whose title is exactly `title`, waiting up to timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ids = xdotool("search", "--onlyvisible", "--name", "^%s$" % _regex(title)).split()
        if ids:
            return int(ids[-1])
        time.sleep(0.05)
    raise AssertionError("no window titled %r within %.0f s" % (title, timeout))


def window_gone(window_id, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if str(window_id) not in xdotool("search", "--onlyvisible", "--name", ".").split():
            return True
        time.sleep(0.05)
    return False


def _regex(text):
    return "".join("\\" + c if c in ".*+?()[]{}|^$\\" else c for c in text)


def origin(window_id):
    """The window's client area origin on the screen."""
    out = xdotool("getwindowgeometry", "--shell", window_id)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(values["X"]), int(values["Y"])


def click(window_id, x, y):
    """A left click at (x, y) of the window's client area."""
    ox, oy = origin(window_id)
    xdotool("mousemove", "--sync", ox + x, oy + y)
    time.sleep(0.05)
    xdotool("click", "1")
    time.sleep(0.1)


def keys(*names):
    for name in names:
        xdotool("key", name)
        time.sleep(0.05)


def type_text(text):
    xdotool("type", "--delay", "5", text)


def request_close(window_id):
    """What the close box does: a WM_DELETE_WINDOW message to the window."""
    d = display.Display()
    window = d.create_resource_object("window", window_id)
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    d.flush()
    d.close()


class Program:
    """The real binary, started with ProgramFiles pointing where the test says (None: unset)
    and a home folder of the test's (an empty one of its own when None): the program looks for
    the game below the home folder and remembers it there, and must never see the user's."""

    def __init__(self, binary, program_files, extra_env=None, home=None):
        env = dict(os.environ)
        for name in ("ProgramFiles", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "WINEPREFIX"):
            env.pop(name, None)
        if program_files is not None:
            env["ProgramFiles"] = program_files
        self._own_home = temp_root() if home is None else None
        env["HOME"] = home if home is not None else self._own_home.name
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.update(extra_env or {})
        self.started = time.monotonic()
        self.process = subprocess.Popen([binary], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT)
        try:
            # A start can take long on a loaded machine; it is the window that matters.
            self.window = find_window(TITLE, timeout=30.0)
        except AssertionError:
            self.kill()
            output = self.process.stdout.read().decode(errors="replace")
            raise AssertionError("no window within 30 s; exit status %s, output %r" %
                                 (self.process.returncode, output[-2000:]))
        self.shown_after = time.monotonic() - self.started
        time.sleep(0.3)  # let the first frames and the first read happen

    def close(self, timeout=10.0):
        """Clicks the close box, again every 2 s as a user would if the first click came
        while a box that was closing still held the window."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            request_close(self.window)
            try:
                return self.process.wait(2.0)
            except subprocess.TimeoutExpired:
                pass
        self.process.kill()
        raise AssertionError("the program did not end after the close request")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self._own_home is not None:
            self._own_home.cleanup()

    def pixels(self, x, y, width, height):
        """The bytes of an area of the window's client area, as the screen shows it."""
        d = display.Display()
        try:
            window = d.create_resource_object("window", self.window)
            return window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data
        finally:
            d.close()


def game_folder(root, content):
    """Makes root/Ostrevane/bin/OV3Init.ini with content; returns the file's path."""
    path = os.path.join(root, "Ostrevane", "bin", "OV3Init.ini")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(content)
    return path


def temp_root():
    return tempfile.TemporaryDirectory(prefix="ov-e2e-")
